// The launcher window's design and its control table, in stored order: the order of
// creation, painting and the accelerator search. A row names the window's member; its
// kind follows from the member's type, checked when this is compiled. All measures are
// at 96 pixels per inch with a window-font text height of 13 pixels.
#pragma once

#include "ControlIds.h"
#include "TableForm.h"
#include "TextIds.h"
#include "mainUnit.h"

inline constexpr TFormDesign kDesign{
    .className = QUILLORA_WINDOW_CLASS,
    .caption = "Quillora",
    .icon = "MAINICON",
    .clientWidth = 436,
    .clientHeight = 203,
    .fontFaces = ResText(IDS_FONT_FACES),              // Tahoma in English
    .fontHeight = ResText(IDS_FONT_HEIGHT),            // 11, 8 points
    .smallFontHeight = ResText(IDS_SMALL_FONT_HEIGHT), // 9, Label3 and lblVersion
    .designTextHeight = 13,
    .glyph = "FOLDERGLYPH",
    .glyphMargin = 1,
};
// The recent-databases box: its rows' height, and how many its list shows at first.
inline constexpr int kComboItemHeight = 13;
inline constexpr int kComboDropDownCount = 20;

#define QUILLORA_FOCUS(member) &table::MemberOf<&TVessarin::member>::WinControl

// The rows, as a list that a ROW macro turns into entries: the program's table below,
// and the start-up benchmark's floor, which takes only the data.
// clang-format off
#define QUILLORA_LAYOUT(ROW) \
 /*  member                   left top  w    h   text                              flags                            tab id                      hint                            event                                     focus */ \
 ROW(Bevel1,                   72,  7, 361, 166, nullptr,                          lfNone,                          -1, 0,                      nullptr,                        nullptr,                                  nullptr) \
 ROW(Image1,                    2,  3,  66, 198, nullptr,                          lfNone,                          -1, 0,                      nullptr,                        nullptr,                                  nullptr) \
 ROW(Label1,                   80, 16, 188,  13, ResText(IDS_ACCESS_PATH_LABEL),   lfAutoSize,                      -1, 0,                      nullptr,                        nullptr,                                  QUILLORA_FOCUS(txtAccessPath)) \
 ROW(Label2,                   80, 60, 189,  13, ResText(IDS_DATABASE_PATH_LABEL), lfAutoSize,                      -1, 0,                      nullptr,                        nullptr,                                  QUILLORA_FOCUS(cboDataBasePath)) \
 ROW(Label3,                  300,154, 129,  17, "\xc2\xa9 Corvenna",              lfRightCenter | lfSmallGrayFont, -1, 0,                      nullptr,                        nullptr,                                  nullptr) \
 ROW(lblFileDateTime,          80,100,   4,  13, "-",                              lfAutoSize,                      -1, 0,                      nullptr,                        nullptr,                                  nullptr) \
 ROW(cmdBrowseAfterAccess,    400, 32,  24,  21, ResText(IDS_BROWSE_ACCESS),       lfNone,                          -1, idCmdBrowseAfterAccess, nullptr,                        &TVessarin::cmdBrowseAfterAccessClick,    nullptr) \
 ROW(cmdcmdBrowseAfterDBFile, 400, 76,  24,  21, ResText(IDS_BROWSE_DATABASE),     lfNone,                          -1, idCmdBrowseAfterDBFile, ResText(IDS_BROWSE_DATABASE),   &TVessarin::cmdcmdBrowseAfterDBFileClick, nullptr) \
 ROW(lblVersion,              298,143, 132,  14, ResText(IDS_VERSION_PLACEHOLDER), lfRightCenter | lfSmallGrayFont, -1, 0,                      nullptr,                        nullptr,                                  nullptr) \
 ROW(cmdClose,                 76,176, 117,  25, ResText(IDS_CLOSE),               lfCancel,                         5, idCmdClose,             nullptr,                        &TVessarin::cmdCloseClick,                nullptr) \
 ROW(cmdRun,                  316,176, 117,  25, ResText(IDS_OPEN_DATABASE),       lfDefault | lfDisabled,           3, idCmdRun,               ResText(IDS_OPEN_DATABASE_HINT),&TVessarin::cmdRunClick,                  nullptr) \
 ROW(txtAccessPath,            80, 32, 313,  21, nullptr,                          lfNoTabStop,                      6, idTxtAccessPath,        nullptr,                        &TVessarin::txtAccessPathChange,          nullptr) \
 ROW(cboDataBasePath,          80, 76, 313,  21, nullptr,                          lfNone,                           0, idCboDataBasePath,      nullptr,                        &TVessarin::cboDataBasePathChange,        nullptr) \
 ROW(chkRunAsRunTime,          88,124, 213,  17, ResText(IDS_RUN_TIME),            lfNone,                           1, idChkRunAsRunTime,      ResText(IDS_RUN_TIME_HINT),     &TVessarin::chkRunAsRunTimeClick,         nullptr) \
 ROW(chkExclusive,             88,148, 177,  17, ResText(IDS_EXCLUSIVE),           lfNone,                           2, idChkExclusive,         ResText(IDS_EXCLUSIVE_HINT),    nullptr,                                  nullptr) \
 ROW(cmdRunAccess,            196,176, 117,  25, ResText(IDS_RUN_ACCESS),          lfNone,                           4, idCmdRunAccess,         ResText(IDS_RUN_ACCESS_HINT),   &TVessarin::cmdRunAccessClick,            nullptr)
// clang-format on
// XPManifest1 has no run-time presence: it stands for the manifest resource.

// The row of one member: its name is the member's.
#define QUILLORA_ROW(member, ...) table::Row<&TVessarin::member>(#member, __VA_ARGS__),
inline constexpr TControlDef<TVessarin> kLayout[] = {QUILLORA_LAYOUT(QUILLORA_ROW)};
#undef QUILLORA_ROW
