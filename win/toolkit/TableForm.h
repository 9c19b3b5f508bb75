// A form made from its table: one row per control, in stored order. From the rows the
// form makes its controls, places and names them, paints the windowless ones and routes
// the controls' notifications and the window's messages. Its other jobs have pieces of
// their own: the keyboard (DialogKeys.h), the density (Density.h), the screens
// (Screens.h) and the hints (Hints.h). A form class derives from it, holds the controls
// that its rows name, and keeps only its own handlers and messages.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Controls.h"
#include "Density.h"
#include "DialogKeys.h"
#include "Forms.h"
#include "Handles.h"
#include "Hints.h"
#include "Kinds.h"
#include "Resources.h"

// Messages that Windows newer than the program's oldest send a window whose screen
// changes its density (Windows 8.1, and 10 version 1703 for the size question).
inline constexpr UINT kDpiChangedMessage = 0x02E0;       // WM_DPICHANGED
inline constexpr UINT kGetDpiScaledSizeMessage = 0x02E4; // WM_GETDPISCALEDSIZE

// A form's own measures, at 96 pixels per inch on a screen where its font's text
// height (the height of the digit "0") is designTextHeight pixels.
struct TFormDesign {
    const char* className;
    const char* caption;
    const char* icon; // resource name, or null
    int clientWidth, clientHeight;
    // The window font, from the user's language: its faces, separated by ";", the
    // first installed one taken; its height in pixels, and that of the small font of
    // the rows with lfSmallGrayFont.
    TText fontFaces;
    TText fontHeight;
    TText smallFontHeight;
    int designTextHeight;
    const char* glyph; // resource of the speed buttons' glyph, or null
    int glyphMargin;   // the glyph's distance from the left of a speed button's face
};

// One row of a form's table: the member of the form class TOwner that it stands for,
// and everything the control is made from.
template <class TOwner> struct TControlDef {
    TControl& (*control)(TOwner&); // the member, as a control
    const char* name;
    TKind kind; // follows from the member's type
    int left, top, width, height;
    // In the user's language. An owner-drawn button never draws its text: it is the
    // name that assistive technology gives the button.
    TText text;
    unsigned flags;
    int tabOrder; // -1: takes no focus
    int id;       // windowed controls only
    TText hint;
    void (TOwner::*event)();        // its OnClick or OnChange handler, or none
    TWinControl& (*focus)(TOwner&); // a label's FocusControl, or none
};

// Rows name members through these, with the kind taken from the member's type.
namespace table {

template <auto Member> struct MemberOf;
template <class TOwner, class T, T TOwner::*Member> struct MemberOf<Member> {
    using Owner = TOwner;
    using Type = T;
    static TControl& Control(TOwner& form) { return form.*Member; }
    static TWinControl& WinControl(TOwner& form) { return form.*Member; }
};

template <auto Member>
constexpr auto Row(const char* name, int left, int top, int width, int height, TText text,
                   unsigned flags, int tabOrder, int id, TText hint,
                   void (MemberOf<Member>::Owner::*event)(),
                   TWinControl& (*focus)(typename MemberOf<Member>::Owner&)) {
    using M = MemberOf<Member>;
    return TControlDef<typename M::Owner>{&M::Control, name,   M::Type::kKind, left,  top,
                                          width,       height, text,           flags, tabOrder,
                                          id,          hint,   event,          focus};
}

} // namespace table

class TTableForm : public TForm {
  public:
    ~TTableForm() override;
    bool PreTranslateMessage(MSG& msg) override;

    // The density the window is laid out for, in pixels per inch.
    int Density() const { return density_.Dpi(); }
    // Lays the window and its controls out again for a screen of that density, as a
    // window made there is laid out; texts, states, selections and the focus stay.
    // The window then takes its size at that density, at the proposed place or where
    // it is, in one move.
    void ApplyDensity(int dpi, const POINT* place = nullptr);
    // The window's outer size at that density, its frame included.
    SIZE WindowSizeAt(int dpi) const;

    // Scale from the design to this screen: text height / designTextHeight.
    int ScaleNumerator() const { return density_.TextHeight(); }
    int Scale(int value) const { return density_.Scale(value); }
    // The tooltip window that shows the controls' hints.
    HWND HintWindow() const { return hints_.Window(); }

    // While the form waits for work that goes on in the background, it paints, moves and
    // closes as ever, but only its cancel control (lfCancel) takes input, by the mouse,
    // the keyboard, its accelerator or a program; lists close and stay closed, and the
    // system's keys (Alt+F4, Alt+Space) still work. The pointer over the form shows that
    // work goes on.
    void SetWaiting(bool waiting);
    bool Waiting() const { return waiting_; }

  protected:
    // Makes the window, centred on the whole desktop, and its controls from the rows.
    template <class TOwner, std::size_t N>
    void CreateFromTable(const TFormDesign& design, TOwner& self,
                         const TControlDef<TOwner> (&rows)[N]) {
        std::vector<TRow> bound;
        for (const TControlDef<TOwner>& row : rows) {
            TNotifyEvent event;
            if (row.event) event = [&self, handler = row.event] { (self.*handler)(); };
            bound.push_back({&row.control(self), row.name,
                             TBounds{row.left, row.top, row.width, row.height}, row.text, row.flags,
                             row.tabOrder, row.id, row.hint, std::move(event),
                             row.focus ? &row.focus(self) : nullptr});
        }
        CreateFromRows(design, std::move(bound));
    }
    // Shows the window and paints it.
    void Show();
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The form's own measures, after every layout at a density.
    virtual void Arranged() {}
    // The density of the screen the new window opened on, as Windows reports it where
    // each screen has its own; 0 where it does not.
    virtual int OpenedDensity() const;

  private:
    // A row bound to this form's controls.
    struct TRow {
        TControl* control;
        const char* name;
        TBounds design;
        TText text;
        unsigned flags;
        int tabOrder;
        int id;
        TText hint;
        TNotifyEvent event;
        TWinControl* focus;
    };

    void CreateFromRows(const TFormDesign& design, std::vector<TRow> rows);
    // Centred on the whole desktop, unless part of it would then lie on no screen.
    void Centre();
    void FitClient();
    // The window's icons in the sizes that the system shows at the density.
    void SetIcons();
    // What a row's control is made or placed from, at the current density.
    TControlParams Params(const TRow& row, const std::string& text,
                          const std::string& english) const;
    void CreateControls();
    // Where a control at these bounds must end: the inside of the frame it lies in,
    // else the form's client area.
    int Limit(const TBounds& bounds) const;
    void ArrangeZOrder();
    void CreateHints();
    void Paint();
    // The control whose window this is, or none.
    TControl* ControlOf(HWND hwnd);
    // The drop-down list of one of the form's combo boxes.
    bool IsDropDownList(HWND hwnd);
    // The control whose row carries the flag (lfDefault, lfCancel), or none.
    TControl* ControlWith(unsigned flag);
    // The window itself has the focus: hand it to a control.
    void HandOnFocus();

    TFormDesign design_{};
    std::vector<TRow> rows_;
    TDensity density_;
    THints hints_;
    TDialogKeys keys_;
    UniqueImageList glyph_;
    UniqueIcon smallIcon_, largeIcon_;
    HWND lastFocus_ = nullptr;
    bool controlsMade_ = false;
    bool waiting_ = false;
};
