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
#include "Text.h"

// A rectangle in the form's client coordinates.
struct TBounds {
    int left = 0, top = 0, width = 0, height = 0;
    RECT Rect() const { return RECT{left, top, left + width, top + height}; }
};

// The size of a single line of text (UTF-16) in the font, as DrawText measures it; an
// "&" that marks a shortcut takes no room, and a TAB jumps to the next tab stop, one
// every tabLength average character widths.
SIZE TextExtent(HFONT font, const std::wstring& text, int tabLength = 8);
// DrawTextEx's flags and tab stops for a single line with tabs every tabLength average
// character widths.
UINT TabFlags(int tabLength, DRAWTEXTPARAMS& params);

using TNotifyEvent = std::function<void()>;
inline void Fire(const TNotifyEvent& event) {
    if (event) event();
}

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
    // Its texts read from right to left, in a mirrored form.
    bool rightToLeft = false;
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
    virtual wchar_t Accelerator() const { return 0; }
    // Does what its accelerator does.
    virtual void Accelerate() {}
    // Fires its click.
    virtual void Click() {}
    // A focused control that takes Enter itself instead of the default button.
    virtual bool TakesEnter() const { return false; }
    // While it has the focus, letters without Alt are accelerators (buttons and check
    // boxes, which take no text).
    virtual bool LettersAccelerate() const { return false; }
    // Keys it needs for itself while it has the focus (an open drop-down list).
    virtual bool WantsKey(WPARAM) const { return false; }
    // A notification code from WM_COMMAND.
    virtual void Notify(int) {}
    // A notification code from WM_COMMAND that comes while the form waits, and so does
    // nothing (an assistive tool's BM_CLICK, say): what the control itself did meanwhile
    // is undone where it can be.
    virtual void HeldBack(int) {}
    // WM_CTLCOLORSTATIC: sets the DC's colours and gives the background brush, or
    // null for the system's defaults.
    virtual HBRUSH ControlColor(HDC) { return nullptr; }
    // WM_DRAWITEM of an owner-drawn control.
    virtual void DrawItem(const DRAWITEMSTRUCT&) {}

    // The accelerator letter of a caption ("&Close" gives 'C', "閉じる(&C)" too), or 0.
    static wchar_t AcceleratorOf(const std::wstring& caption);

  protected:
    void SetBounds(const TBounds& bounds) { bounds_ = bounds; }

  private:
    const char* name_ = "";
    TBounds bounds_;
};

// ---- windowed controls ----
