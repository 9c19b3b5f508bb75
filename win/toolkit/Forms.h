// A small base for top-level windows: registers the class, binds the object to its
// window and keeps exceptions out of Windows' frames.
#pragma once

#include <windows.h>

#include <string>

#include <functional>

class TForm;

// What a form tells the application that made it: it reports its errors and its end
// through these, and knows nothing else of the application.
struct TFormEvents {
    // Shows the error that the current catch block holds; must not throw.
    std::function<void()> error;
    // The form's window has gone.
    std::function<void(TForm&)> closed;
    // The form object goes away.
    std::function<void(TForm&)> destroyed;
};

// What a form's close event may ask for: stay open, or go.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm {
  public:
    TForm() = default;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;
    virtual ~TForm();

    HWND Handle() const { return handle_; }
    // How the application that made the form shows its errors and learns of its end.
    void SetEvents(TFormEvents events) { events_ = std::move(events); }
    // Builds the window, its controls and runs its create event; called by
    // TApplication::CreateForm.
    virtual void Create() = 0;
    // Creates the window; the class is registered on first use, with the icon resource's
    // images in the system's large and small icon sizes (none without a name). Raises
    // EOSError when either cannot be done.
    void CreateHandle(const char* className, const char* caption, DWORD style, DWORD exStyle,
                      int width, int height, const char* icon);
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
    // One message; the default closes the window on WM_CLOSE unless the close event
    // says caNone, and hands the rest to DefWindowProc.
    virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // The close event; the action starts as caFree.
    virtual void DoClose(TCloseAction& action) { (void)action; }
    // Shows the error that the current catch block holds, through the application.
    void HandleCurrentException() noexcept;

  private:
    static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND handle_ = nullptr;
    TFormEvents events_;
};
