// The launcher window's controls as data, in stored order, at 96 pixels per inch with
// a window-font text height of 13 pixels. Creation, painting and the accelerator
// search follow this order.
#pragma once

#include "ControlIds.h"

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

struct TControlDef {
    const char* name;
    TKind kind;
    int left, top, width, height;
    const char* text; // UTF-8, like every text of the program's own
    unsigned flags;
    int tabOrder; // -1: takes no focus
    int id;       // windowed controls only
    const char* hint;
};

inline constexpr int kClientWidth = 436;
inline constexpr int kClientHeight = 203;
inline constexpr int kFontHeight = 11;     // window font, pixels
inline constexpr int kSmallFontHeight = 9; // Label3 and lblVersion
inline constexpr int kDesignTextHeight = 13;
inline constexpr int kComboItemHeight = 13;
inline constexpr int kComboDropDownCount = 20;
inline constexpr int kGlyphMargin = 1;

// clang-format off
inline constexpr TControlDef kLayout[] = {
 // name                      kind                 left top  w    h   text                                         flags                            tab id                 hint
 {"Bevel1",                  TKind::Bevel,        72,  7, 361, 166, "",                                          lfNone,                          -1, 0,                 nullptr},
 {"Image1",                  TKind::Image,         2,  3,  66, 198, "",                                          lfNone,                          -1, 0,                 nullptr},
 {"Label1",                  TKind::Label,        80, 16, 188,  13, "Path to Microsoft\xc2\xae &Access executable:", lfAutoSize,                  -1, 0,                 nullptr},
 {"Label2",                  TKind::Label,        80, 60, 189,  13, "Path to a Microsoft\xc2\xae Access &database:", lfAutoSize,                  -1, 0,                 nullptr},
 {"Label3",                  TKind::Label,       300,154, 129,  17, "\xc2\xa9 Corvenna",                         lfRightCenter | lfSmallGrayFont, -1, 0,                 nullptr},
 {"lblFileDateTime",         TKind::Label,        80,100,   4,  13, "-",                                         lfAutoSize,                      -1, 0,                 nullptr},
 {"cmdBrowseAfterAccess",    TKind::SpeedButton, 400, 32,  24,  21, "",                                          lfNone,                          -1, 0,                 nullptr},
 {"cmdcmdBrowseAfterDBFile", TKind::SpeedButton, 400, 76,  24,  21, "",                                          lfNone,                          -1, 0,                 "Select a Access database."},
 {"lblVersion",              TKind::Label,       298,143, 132,  14, "Version",                                   lfRightCenter | lfSmallGrayFont, -1, 0,                 nullptr},
 {"cmdClose",                TKind::Button,       76,176, 117,  25, "&Close",                                    lfCancel,                         5, idCmdClose,        nullptr},
 {"cmdRun",                  TKind::Button,      316,176, 117,  25, "&Open database",                            lfDefault | lfDisabled,           3, idCmdRun,          "Open selected database."},
 {"txtAccessPath",           TKind::Edit,         80, 32, 313,  21, "",                                          lfNoTabStop,                      6, idTxtAccessPath,   nullptr},
 {"cboDataBasePath",         TKind::ComboBox,     80, 76, 313,  21, "",                                          lfNone,                           0, idCboDataBasePath, nullptr},
 {"chkRunAsRunTime",         TKind::CheckBox,     88,124, 213,  17, "Open this database in &Run-Time mode.",     lfNone,                           1, idChkRunAsRunTime, "To get Run-Time mode to work your DB must have forms."},
 {"chkExclusive",            TKind::CheckBox,     88,148, 177,  17, "Open this database &exclusive.",            lfNone,                           2, idChkExclusive,    "Only you can open DB."},
 {"cmdRunAccess",            TKind::Button,      196,176, 117,  25, "Run &Access",                               lfNone,                           4, idCmdRunAccess,    "Run only Access without any database."},
};
// clang-format on
// XPManifest1 has no run-time presence: it stands for the manifest resource.
