// Controls of a form. Windowed ones wrap a Win32 child window; windowless ones
// (labels, bevel, picture, speed buttons) are painted and worked by their form. A form
// makes each from one row of its control table and talks to all of them through this
// base class: creation, painting, the mouse, accelerators and notifications.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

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

// What a control is made from: its row of the form's table, scaled to the screen.
struct TControlParams {
    const char* name = "";
    TBounds bounds;
    const char* text = "";
    int id = 0; // windowed controls: the id their notifications carry
    HFONT font = nullptr;
    COLORREF color = 0; // labels
    bool tabStop = true;
    bool isDefault = false; // a button that Enter clicks
    bool enabled = true;
    bool rightCenter = false;   // labels: right-aligned and vertically centred
    bool autoSize = false;      // labels: sized to their text
    HIMAGELIST glyph = nullptr; // speed buttons: the glyph, masked; the form owns it
    int glyphMargin = -1;
};

class TWinControl;

class TControl {
  public:
    TControl() = default;
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const char* Name() const { return name_; }
    const TBounds& Bounds() const { return bounds_; }
    virtual void SetBounds(const TBounds& bounds) { bounds_ = bounds; }

    // Makes the control inside the form.
    virtual void Create(HWND form, const TControlParams& params);
    // Its one event, OnClick or OnChange; controls without one ignore it.
    virtual void Bind(TNotifyEvent) {}
    // The control that its accelerator focuses (labels).
    virtual void SetFocusControl(TWinControl*) {}

    virtual bool Windowed() const { return false; }
    // Its window, once made; none for a windowless control.
    virtual HWND Handle() const { return nullptr; }
    // Shown and enabled: it can take the focus (windowless controls never do).
    virtual bool CanFocus() const { return false; }
    virtual bool Focused() const { return false; }
    virtual void SetFocus() {}
    // Tab stops at it.
    virtual bool TabStop() const { return false; }
    virtual void Paint(HDC) {}

    // Keyboard. The accelerator letter that the control answers now, or 0.
    virtual char Accelerator() const { return 0; }
    // Does what its accelerator does.
    virtual void Accelerate() {}
    // Fires its click.
    virtual void Click() {}
    // A focused control that takes Enter itself instead of the default button.
    virtual bool TakesEnter() const { return false; }
    // Keys it needs for itself while it has the focus (an open drop-down list).
    virtual bool WantsKey(WPARAM) const { return false; }
    // A notification code from WM_COMMAND.
    virtual void Notify(int) {}

    // Mouse, routed by the form to windowless controls. MouseDown is true when the
    // control took the press, MouseUp when the press ended in a click.
    virtual bool MouseDown(POINT) { return false; }
    virtual void MouseMove(POINT) {}
    virtual bool MouseUp(POINT) { return false; }
    virtual void MouseLeave() {}

    // The accelerator letter of a caption ("&Close" gives 'C'), or 0.
    static char AcceleratorOf(const std::string& caption);

  private:
    const char* name_ = "";
    TBounds bounds_;
};

// ---- windowed controls ----

class TWinControl : public TControl {
  public:
    HWND Handle() const override { return handle_; }
    int Id() const { return id_; }
    void Create(HWND form, const TControlParams& params) override;
    void SetBounds(const TBounds& bounds) override;
    bool Windowed() const override { return true; }

    std::string Text() const;
    void SetText(const std::string& text);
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

  protected:
    virtual const char* ClassName() const = 0;
    virtual DWORD Style(const TControlParams& params) const = 0;
    virtual DWORD ExStyle() const { return 0; }

  private:
    HWND handle_ = nullptr;
    int id_ = 0;
};

class TEdit : public TWinControl {
  public:
    void Create(HWND form, const TControlParams& params) override;
    void SelectAll() { SendMessageA(Handle(), EM_SETSEL, 0, -1); }
    void Bind(TNotifyEvent event) override { OnChange = std::move(event); }
    void Notify(int code) override;
    TNotifyEvent OnChange;

  protected:
    const char* ClassName() const override { return "EDIT"; }
    DWORD Style(const TControlParams&) const override { return ES_AUTOHSCROLL; }
    DWORD ExStyle() const override { return WS_EX_CLIENTEDGE; }
};

class TComboBox : public TWinControl {
  public:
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
    void Bind(TNotifyEvent event) override { OnChange = std::move(event); }
    // Enter and Esc only close an open list.
    bool WantsKey(WPARAM key) const override {
        return (key == VK_RETURN || key == VK_ESCAPE) && DroppedDown();
    }
    void Notify(int code) override;
    TNotifyEvent OnChange;

  protected:
    const char* ClassName() const override { return "COMBOBOX"; }
    DWORD Style(const TControlParams&) const override {
        return WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
    }

  private:
    int dropDownCount_ = 8;
    int itemHeight_ = 13;
    void ApplyDropDownHeight();
};

class TCheckBox : public TWinControl {
  public:
    bool Checked() const { return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void SetChecked(bool checked) {
        SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    void Bind(TNotifyEvent event) override { OnClick = std::move(event); }
    char Accelerator() const override { return CanFocus() ? AcceleratorOf(Text()) : 0; }
    // Takes the focus and toggles, as a click does.
    void Accelerate() override;
    void Click() override;
    void Notify(int code) override;
    TNotifyEvent OnClick;

  protected:
    const char* ClassName() const override { return "BUTTON"; }
    DWORD Style(const TControlParams&) const override { return BS_AUTOCHECKBOX; }
};

class TButton : public TWinControl {
  public:
    void Bind(TNotifyEvent event) override { OnClick = std::move(event); }
    char Accelerator() const override { return CanFocus() ? AcceleratorOf(Text()) : 0; }
    void Accelerate() override { Click(); }
    void Click() override;
    bool TakesEnter() const override { return true; }
    void Notify(int code) override;
    TNotifyEvent OnClick;

  protected:
    const char* ClassName() const override { return "BUTTON"; }
    DWORD Style(const TControlParams& params) const override {
        return params.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    }
};

// ---- windowless controls ----

class TLabel : public TControl {
  public:
    void Create(HWND form, const TControlParams& params) override;
    const std::string& Caption() const { return caption_; }
    // Sets the caption; an auto-sized label takes the size of its text.
    void SetCaption(const std::string& caption);
    void SetFocusControl(TWinControl* control) override { focusControl_ = control; }
    char Accelerator() const override {
        return focusControl_ && focusControl_->CanFocus() ? AcceleratorOf(caption_) : 0;
    }
    // Moves the focus to its control.
    void Accelerate() override { focusControl_->SetFocus(); }
    void Paint(HDC dc) override;

  private:
    void AdjustSize();
    void Invalidate(const TBounds& old);
    HWND owner_ = nullptr;
    HFONT font_ = nullptr;
    COLORREF color_ = 0;
    bool rightCenter_ = false;
    bool autoSize_ = false;
    TWinControl* focusControl_ = nullptr;
    std::string caption_;
};

// A raised box frame.
class TBevel : public TControl {
  public:
    void Paint(HDC dc) override;
};

// A picture drawn from its top-left corner at its own size, clipped to the control.
class TImage : public TControl {
  public:
    void SetPicture(UniqueBitmap bitmap);
    HBITMAP Picture() const { return picture_.get(); }
    SIZE PictureSize() const { return size_; }
    void Paint(HDC dc) override;

  private:
    UniqueBitmap picture_;
    SIZE size_{0, 0};
};

// A flat push button worked with the mouse only; it never takes the focus.
class TSpeedButton : public TControl {
  public:
    void Create(HWND form, const TControlParams& params) override;
    void Bind(TNotifyEvent event) override { OnClick = std::move(event); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Down() const { return down_; }
    void Paint(HDC dc) override;
    void Click() override;

    bool MouseDown(POINT p) override;
    void MouseMove(POINT p) override;
    bool MouseUp(POINT p) override;
    void MouseLeave() override;
    TNotifyEvent OnClick;

  private:
    void Invalidate();
    HWND owner_ = nullptr;
    HIMAGELIST glyph_ = nullptr;
    SIZE glyphSize_{0, 0};
    int margin_ = -1;
    bool enabled_ = true;
    bool pressing_ = false; // mouse captured by this button
    bool down_ = false;     // drawn pressed
    bool hot_ = false;
};
