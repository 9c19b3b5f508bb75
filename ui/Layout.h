// The launcher window's control table: its row type, flags and measures. The rows
// themselves are in LayoutTable.h, beside the window class whose members they name.
// All measures are at 96 pixels per inch with a window-font text height of 13 pixels.
#pragma once

#include "ControlIds.h"

class TVessarin;
class TControl;
class TWinControl;

enum class TKind { Bevel, Image, Label, SpeedButton, Button, Edit, ComboBox, CheckBox };

// Flags of a control's special properties.
enum TLayoutFlags : unsigned {
    lfNone = 0,
    lfAutoSize = 1,      // a label sized to its text
    lfRightCenter = 2,   // right-aligned, vertically centred
    lfSmallGrayFont = 4, // Tahoma 9 pixels in gray
    lfDefault = 8,       // Enter clicks it
    lfCancel = 16,       // Esc clicks it
    lfDisabled = 32,     // disabled when created
    lfNoTabStop = 64,
};

// One control: the member it stands for and everything it is made from. Creation,
// painting, hints, the Tab order, the Enter and Esc targets, the accelerator search
// and the routing of notifications all come from these rows.
struct TControlDef {
    TControl& (*control)(TVessarin&); // the member, as a control
    const char* name;
    TKind kind; // follows from the member's type
    int left, top, width, height;
    // UTF-8, like every text of the program's own. An owner-drawn button never draws
    // its text: it is the name that assistive technology gives the button.
    const char* text;
    unsigned flags;
    int tabOrder; // -1: takes no focus
    int id;       // windowed controls only
    const char* hint;
    void (TVessarin::*event)();        // its OnClick or OnChange handler, or none
    TWinControl& (*focus)(TVessarin&); // a label's FocusControl, or none
};

inline constexpr int kClientWidth = 436;
inline constexpr int kClientHeight = 203;
inline constexpr int kFontHeight = 11;     // window font, pixels
inline constexpr int kSmallFontHeight = 9; // Label3 and lblVersion
inline constexpr int kDesignTextHeight = 13;
inline constexpr int kComboItemHeight = 13;
inline constexpr int kComboDropDownCount = 20;
inline constexpr int kGlyphMargin = 1;
