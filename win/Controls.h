// Controls of a form. Windowed ones wrap a Win32 child window, which assistive
// technology can see and name; windowless ones (the bevel and the picture, which are
// decoration) are painted by their form. A form makes each from one row of its control
// table and talks to all of them through this base class: creation, painting,
// accelerators, notifications, colours and owner drawing.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "Handles.h"
#include "Kinds.h"

// A rectangle in the form's client coordinates.
struct TBounds {
    int left = 0, top = 0, width = 0, height = 0;
    RECT Rect() const { return RECT{left, top, left + width, top + height}; }
};

// The size of a single line of text (UTF-16) in the font, as DrawText measures it; an
// "&" that marks a shortcut takes no room, and a TAB jumps to the next tab stop, one
// every tabLength average character widths.
SIZE TextExtent(HFONT font, const std::wstring& text, int tabLength = 8);

using TNotifyEvent = std::function<void()>;

// What a control is made from: its row of the form's table, scaled to the screen.
struct TControlParams {
    const char* name = "";
    TBounds bounds;
    const char* text = "";
    // The same text in English, the language the design was measured for.
    const char* englishText = "";
    unsigned flags = lfNone;
    int tabOrder = -1;
    int id = 0; // windowed controls: the id their notifications carry
    HFONT font = nullptr;
    HIMAGELIST glyph = nullptr; // speed buttons: the glyph, masked; the form owns it
    int glyphMargin = -1;
    // Where the control's contents must end: the inside of the frame around it, else
    // the form's client area.
    int limit = 0;
};

class TWinControl;

class TControl {
  public:
    TControl() = default;
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    virtual TKind Kind() const = 0;
    const char* Name() const { return name_; }
    const TBounds& Bounds() const { return bounds_; }

    // Makes the control inside the form, and places it.
    virtual void Create(HWND form, const TControlParams& params);
    // Places it anew, at a density the form was laid out for again: its bounds, its
    // font and what follows from them; its text and state stay.
    virtual void Place(const TControlParams& params);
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
    // Draws the control into a DC of its form, at its place.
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
    // WM_CTLCOLORSTATIC: sets the DC's colours and gives the background brush, or
    // null for the system's defaults.
    virtual HBRUSH ControlColor(HDC) { return nullptr; }
    // WM_DRAWITEM of an owner-drawn control.
    virtual void DrawItem(const DRAWITEMSTRUCT&) {}

    // The accelerator letter of a caption ("&Close" gives 'C'), or 0.
    static char AcceleratorOf(const std::string& caption);

  protected:
    void SetBounds(const TBounds& bounds) { bounds_ = bounds; }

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
    void Place(const TControlParams& params) override;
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
    // The window draws itself into the DC (WM_PRINTCLIENT).
    void Paint(HDC dc) override;

  private:
    HWND handle_ = nullptr;
    int id_ = 0;
};

class TEdit : public TWinControl {
  public:
    static constexpr TKind kKind = TKind::Edit;
    TKind Kind() const override { return kKind; }
    void Create(HWND form, const TControlParams& params) override;
    void SelectAll() { SendMessageA(Handle(), EM_SETSEL, 0, -1); }
    void Bind(TNotifyEvent event) override { OnChange = std::move(event); }
    void Notify(int code) override;
    TNotifyEvent OnChange;
};

class TComboBox : public TWinControl {
  public:
    static constexpr TKind kKind = TKind::ComboBox;
    TKind Kind() const override { return kKind; }
    void Place(const TControlParams& params) override;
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
    // The width of the drop-down list; never less than the box's own.
    void SetDroppedWidth(int width);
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

  private:
    int dropDownCount_ = 8;
    int itemHeight_ = 13;
    void ApplyDropDownHeight();
};

// A check box with its caption to the right. A caption that measures longer than the
// English one takes as much more room to its right; the English one keeps the row's
// width.
class TCheckBox : public TWinControl {
  public:
    static constexpr TKind kKind = TKind::CheckBox;
    TKind Kind() const override { return kKind; }
    void Place(const TControlParams& params) override;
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
};

class TButton : public TWinControl {
  public:
    static constexpr TKind kKind = TKind::Button;
    TKind Kind() const override { return kKind; }
    void Bind(TNotifyEvent event) override { OnClick = std::move(event); }
    char Accelerator() const override { return CanFocus() ? AcceleratorOf(Text()) : 0; }
    void Accelerate() override { Click(); }
    void Click() override;
    bool TakesEnter() const override { return true; }
    void Notify(int code) override;
    TNotifyEvent OnClick;
};

// A static text window. One that names an input field stands immediately before it in
// z-order, where screen readers look for the name of a control without text of its
// own; its accelerator moves the focus to that control. Its window reaches past the
// end of its text: glyphs may be drawn a little beyond the width that they measure,
// and the window would cut them off. A label sized to its text whose line would end
// past its limit draws its TAB as a jump to a nearer tab stop, as far as that makes
// the line fit.
class TLabel : public TWinControl {
  public:
    static constexpr TKind kKind = TKind::Label;
    TKind Kind() const override { return kKind; }
    ~TLabel() override;
    void Create(HWND form, const TControlParams& params) override;
    void Place(const TControlParams& params) override;
    std::string Caption() const { return Text(); }
    // Sets the caption; an auto-sized label takes the size of its text.
    void SetCaption(const std::string& caption);
    void SetFocusControl(TWinControl* control) override { focusControl_ = control; }
    char Accelerator() const override {
        return focusControl_ && focusControl_->CanFocus() ? AcceleratorOf(Caption()) : 0;
    }
    // Moves the focus to its control.
    void Accelerate() override { focusControl_->SetFocus(); }
    // On the form's face colour.
    void Paint(HDC dc) override;
    HBRUSH ControlColor(HDC dc) override;

    // The distance of its tab stops, in average character widths.
    int TabLength() const { return tabLength_; }

  private:
    static constexpr int kSystemTabLength = 8;
    static LRESULT CALLBACK PaintProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);
    // Measures the text and places the window around it.
    void Arrange();
    // Draws the text with its own tab stops where the system's would not fit.
    void DrawTabbed(HDC dc);
    HFONT font_ = nullptr;
    unsigned flags_ = lfNone; // of its row: lfAutoSize, lfRightCenter, lfSmallGrayFont
    int limit_ = 0;
    int tabLength_ = kSystemTabLength;
    TWinControl* focusControl_ = nullptr;
};

// The colour of a label's text: the window text, or gray for the small texts; while
// high contrast is on, the system's gray text colour instead of the fixed gray.
COLORREF LabelTextColor(bool grayText, bool highContrast);
// Windows' high-contrast mode is on.
bool HighContrastOn();

// A flat push button with a glyph, worked with the mouse; it never takes the focus,
// neither by Tab nor by a click. An owner-drawn button window: assistive technology
// sees a push button named by its text, which is never drawn, and can press it.
class TSpeedButton : public TWinControl {
  public:
    static constexpr TKind kKind = TKind::SpeedButton;
    TKind Kind() const override { return kKind; }
    ~TSpeedButton() override;
    void Create(HWND form, const TControlParams& params) override;
    void Bind(TNotifyEvent event) override { OnClick = std::move(event); }
    bool Down() const { return down_; }
    void Click() override;
    void Notify(int code) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    TNotifyEvent OnClick;

  private:
    static LRESULT CALLBACK MouseProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);
    LRESULT Mouse(UINT msg, WPARAM wParam, LPARAM lParam);
    // Reports a click to the form, as the system's buttons do.
    void Clicked();
    void SetLook(bool down, bool hot);
    HIMAGELIST glyph_ = nullptr;
    SIZE glyphSize_{0, 0};
    int margin_ = -1;
    bool pressing_ = false; // mouse captured by this button
    bool down_ = false;     // drawn pressed
    bool hot_ = false;
    bool tracking_ = false; // asked for WM_MOUSELEAVE
};

// ---- windowless controls ----

// A raised box frame.
class TBevel : public TControl {
  public:
    static constexpr TKind kKind = TKind::Bevel;
    TKind Kind() const override { return kKind; }
    void Paint(HDC dc) override;
};

// A picture drawn from its top-left corner at its own size, clipped to the control.
class TImage : public TControl {
  public:
    static constexpr TKind kKind = TKind::Image;
    TKind Kind() const override { return kKind; }
    void SetPicture(UniqueBitmap bitmap);
    HBITMAP Picture() const { return picture_.get(); }
    SIZE PictureSize() const { return size_; }
    void Paint(HDC dc) override;

  private:
    UniqueBitmap picture_;
    SIZE size_{0, 0};
};
