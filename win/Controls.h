// Controls of a form. Windowed ones wrap a Win32 child window; windowless ones
// (labels, bevel, picture, speed buttons) are painted and worked by their form.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Handles.h"

// A rectangle in the form's client coordinates.
struct TBounds {
    int left = 0, top = 0, width = 0, height = 0;
    RECT Rect() const { return RECT{left, top, left + width, top + height}; }
    bool Contains(POINT p) const {
        return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
    }
};

using TNotifyEvent = std::function<void()>;

class TControl {
  public:
    explicit TControl(const char* name) : name_(name) {}
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const char* Name() const { return name_; }
    const TBounds& Bounds() const { return bounds_; }
    virtual void SetBounds(const TBounds& bounds) { bounds_ = bounds; }
    // The accelerator letter of a caption ("&Close" gives 'C'), or 0.
    static char AcceleratorOf(const std::string& caption);

  private:
    const char* name_;
    TBounds bounds_;
};

// ---- windowed controls ----

class TWinControl : public TControl {
  public:
    using TControl::TControl;
    HWND Handle() const { return handle_; }
    int Id() const { return id_; }
    // Raises EOSError when the window cannot be made.
    void CreateHandle(HWND parent, int id, const char* className, const char* text, DWORD style,
                      DWORD exStyle, HFONT font);
    void SetBounds(const TBounds& bounds) override;

    std::string Text() const;
    void SetText(const std::string& text);
    bool Enabled() const { return IsWindowEnabled(handle_) != FALSE; }
    void SetEnabled(bool enabled) { EnableWindow(handle_, enabled); }
    bool Focused() const;
    void SetFocus() { ::SetFocus(handle_); }
    bool TabStop() const { return (GetWindowLongPtrA(handle_, GWL_STYLE) & WS_TABSTOP) != 0; }
    // Shown (its own style, whatever its parent's state) and enabled.
    bool CanFocus() const {
        return (GetWindowLongPtrA(handle_, GWL_STYLE) & WS_VISIBLE) && Enabled();
    }

  private:
    HWND handle_ = nullptr;
    int id_ = 0;
};

class TEdit : public TWinControl {
  public:
    using TWinControl::TWinControl;
    void SelectAll() { SendMessageA(Handle(), EM_SETSEL, 0, -1); }
    TNotifyEvent OnChange;
};

class TComboBox : public TWinControl {
  public:
    using TWinControl::TWinControl;
    void ClearItems() { SendMessageA(Handle(), CB_RESETCONTENT, 0, 0); }
    void AddItem(const std::string& text);
    int ItemCount() const { return static_cast<int>(SendMessageA(Handle(), CB_GETCOUNT, 0, 0)); }
    std::string Item(int index) const;
    int ItemIndex() const { return static_cast<int>(SendMessageA(Handle(), CB_GETCURSEL, 0, 0)); }
    void SetItemIndex(int index) {
        SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    bool DroppedDown() const { return SendMessageA(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0; }
    int DropDownCount() const { return dropDownCount_; }
    // How many rows the drop-down list shows.
    void SetDropDownCount(int rows);
    void SetItemHeight(int height);
    // Selects the whole text of the edit field.
    void SelectAll() { SendMessageA(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1)); }
    // Handle of the edit field inside the box.
    HWND EditHandle() const;
    TNotifyEvent OnChange;

  private:
    int dropDownCount_ = 8;
    int itemHeight_ = 13;
    void ApplyDropDownHeight();
};

class TCheckBox : public TWinControl {
  public:
    using TWinControl::TWinControl;
    bool Checked() const { return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void SetChecked(bool checked) {
        SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    TNotifyEvent OnClick;
};

class TButton : public TWinControl {
  public:
    using TWinControl::TWinControl;
    TNotifyEvent OnClick;
};

// ---- windowless controls ----

class TGraphicControl : public TControl {
  public:
    using TControl::TControl;
    virtual void Paint(HDC dc) = 0;
};

class TLabel : public TGraphicControl {
  public:
    enum TAlignment { taLeftJustify, taRightJustify };
    enum TLayout { tlTop, tlCenter };

    using TGraphicControl::TGraphicControl;
    const std::string& Caption() const { return caption_; }
    // Sets the caption; an auto-sized label takes the size of its text.
    void SetCaption(const std::string& caption);
    void Setup(HWND owner, HFONT font, COLORREF color, TAlignment alignment, TLayout layout,
               bool autoSize, TWinControl* focusControl);
    TWinControl* FocusControl() const { return focusControl_; }
    void Paint(HDC dc) override;

  private:
    void AdjustSize();
    void Invalidate(const TBounds& old);
    HWND owner_ = nullptr;
    HFONT font_ = nullptr;
    COLORREF color_ = 0;
    TAlignment alignment_ = taLeftJustify;
    TLayout layout_ = tlTop;
    bool autoSize_ = false;
    TWinControl* focusControl_ = nullptr;
    std::string caption_;
};

// A raised box frame.
class TBevel : public TGraphicControl {
  public:
    using TGraphicControl::TGraphicControl;
    void Paint(HDC dc) override;
};

// A picture drawn from its top-left corner at its own size, clipped to the control.
class TImage : public TGraphicControl {
  public:
    using TGraphicControl::TGraphicControl;
    void SetPicture(UniqueBitmap bitmap);
    HBITMAP Picture() const { return picture_.get(); }
    SIZE PictureSize() const { return size_; }
    void Paint(HDC dc) override;

  private:
    UniqueBitmap picture_;
    SIZE size_{0, 0};
};

// A flat push button worked with the mouse only; it never takes the focus.
class TSpeedButton : public TGraphicControl {
  public:
    using TGraphicControl::TGraphicControl;
    // The glyph's bottom-left pixel gives its transparent colour.
    void SetGlyph(HBITMAP glyph, int margin);
    void SetOwner(HWND owner) { owner_ = owner; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Down() const { return down_; }
    void Paint(HDC dc) override;

    // Mouse, routed by the form. Returns true when the button took the message.
    bool MouseDown(POINT p);
    void MouseMove(POINT p);
    // True when the press ends over the button: a click.
    bool MouseUp(POINT p);
    void MouseLeave();
    TNotifyEvent OnClick;

  private:
    void Invalidate();
    void DrawGlyph(HDC dc, int x, int y);
    HWND owner_ = nullptr;
    HBITMAP glyph_ = nullptr;
    int margin_ = -1;
    bool enabled_ = true;
    bool pressing_ = false; // mouse captured by this button
    bool down_ = false;     // drawn pressed
    bool hot_ = false;
};
