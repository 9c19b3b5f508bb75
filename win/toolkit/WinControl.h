// A control that wraps a Win32 child window, which assistive technology can see and name.
#pragma once

#include "Control.h"

class TWinControl : public TControl {
  public:
    HWND Handle() const override { return handle_; }
    int Id() const { return id_; }
    void Create(HWND form, const TControlParams& params) override;
    void Place(const TControlParams& params) override;
    bool Windowed() const override { return true; }

    // Its text as Windows holds it, UTF-16: a path, exact whatever the code page.
    std::wstring Text() const { return WideCaption(); }
    void SetText(const std::wstring& text);
    // Its text as one of the program's texts: in UTF-8, through the W calls.
    std::string Caption() const { return Utf8(WideCaption()); }
    std::wstring WideCaption() const;
    void SetCaption(const std::string& caption);
    bool Enabled() const { return IsWindowEnabled(handle_) != FALSE; }
    void SetEnabled(bool enabled) { EnableWindow(handle_, enabled); }
    bool Focused() const override;
    void SetFocus() override { ::SetFocus(handle_); }
    bool TabStop() const override {
        return (GetWindowLongPtrA(handle_, GWL_STYLE) & WS_TABSTOP) != 0;
    }
    // Shown (its own style, whatever its parent's state) and enabled.
    bool CanFocus() const override {
        return (GetWindowLongPtrA(handle_, GWL_STYLE) & WS_VISIBLE) && Enabled();
    }
    // The window draws itself into the DC (WM_PRINTCLIENT).
    void Paint(HDC dc) override;

  private:
    void KeepLeftToRight();
    HWND handle_ = nullptr;
    int id_ = 0;
};
