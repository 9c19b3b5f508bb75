// The kinds of controls that a form's table is made of, the flags of a row, and the
// system window that each kind is: the one place that says it, read by the controls
// when they make their windows and by whatever makes the same windows without them.
#pragma once

#include <windows.h>

enum class TKind { Bevel, Image, Label, SpeedButton, Button, Edit, ComboBox, CheckBox };

// Flags of a control's special properties.
enum TLayoutFlags : unsigned {
    lfNone = 0,
    lfAutoSize = 1,      // a label sized to its text
    lfRightCenter = 2,   // right-aligned, vertically centred
    lfSmallGrayFont = 4, // the form's small font, in gray
    lfDefault = 8,       // Enter clicks it
    lfCancel = 16,       // Esc clicks it
    lfDisabled = 32,     // disabled when created
    lfNoTabStop = 64,    // in the tab order, but Tab passes it by
};

struct TSystemWindow {
    const char* className; // null: no window, the form paints it
    DWORD style;
    DWORD exStyle;
};

// The window of a control of that kind, flags and place in the tab order (-1: none).
constexpr TSystemWindow SystemWindowOf(TKind kind, unsigned flags, int tabOrder) {
    const DWORD child = WS_CHILD | WS_VISIBLE | ((flags & lfDisabled) ? WS_DISABLED : 0);
    const DWORD tabStop = tabOrder >= 0 && !(flags & lfNoTabStop) ? WS_TABSTOP : 0;
    switch (kind) {
    case TKind::Label:
        // Single-line from where its text starts, "&" marking the accelerator; drawn
        // over the form, which paints the face beneath it.
        return {"STATIC",
                child | SS_LEFTNOWORDWRAP | ((flags & lfRightCenter) ? SS_CENTERIMAGE : 0),
                WS_EX_TRANSPARENT};
    case TKind::SpeedButton: return {"BUTTON", child | BS_OWNERDRAW, 0};
    case TKind::Button:
        return {"BUTTON",
                child | tabStop | ((flags & lfDefault) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0};
    // Not an automatic check box: the form toggles it, so that a click that the form holds
    // back (while it waits) changes nothing.
    case TKind::CheckBox: return {"BUTTON", child | tabStop | BS_CHECKBOX, 0};
    case TKind::Edit: return {"EDIT", child | tabStop | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case TKind::ComboBox:
        return {"COMBOBOX", child | tabStop | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0};
    case TKind::Bevel:
    case TKind::Image: break;
    }
    return {nullptr, 0, 0};
}

// The frame of a form: a fixed single-line border, a title bar with the system menu and
// a minimise button; it paints around its controls.
inline constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
