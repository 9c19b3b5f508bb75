// A small base for top-level windows: registers the class, binds the object to its
// window and keeps exceptions out of Windows' frames.
#pragma once

#include <windows.h>

#include <string>

class TForm {
  public:
    TForm() = default;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;
    virtual ~TForm();

    HWND Handle() const { return handle_; }
    // Builds the window, its controls and runs its create event; called by
    // TApplication::CreateForm.
    virtual void Create() = 0;
    // Creates the window; the class is registered on first use. Raises EOSError when
    // either cannot be done.
    void CreateHandle(const char* className, const char* caption, DWORD style, DWORD exStyle,
                      int width, int height, HICON icon);
    // Asks the window to close, as its close box does.
    void Close();
    // Destroys the window without asking.
    void DestroyHandle();

    // Called by the message loop for every message before it is dispatched; true
    // when the form has handled it.
    virtual bool PreTranslateMessage(MSG& msg) {
        (void)msg;
        return false;
    }

  protected:
    // One message; the default hands it to DefWindowProc.
    virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Called after WM_NCDESTROY; the window is gone.
    virtual void Destroyed() {}

  private:
    static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND handle_ = nullptr;
};
