// The launcher window's design and its control table, in stored order: the order of
// creation, painting and the accelerator search. A row names the window's member; its
// kind follows from the member's type, checked when this is compiled. All measures are
// at 96 pixels per inch with a window-font text height of 13 pixels.
#pragma once

#include "ControlIds.h"
#include "TableForm.h"
#include "mainUnit.h"

inline constexpr TFormDesign kDesign{
    .className = QUILLORA_WINDOW_CLASS,
    .caption = "Quillora",
    .icon = "MAINICON",
    .clientWidth = 436,
    .clientHeight = 203,
    .fontName = "Tahoma",
    .fontHeight = 11,     // 8 points
    .smallFontHeight = 9, // Label3 and lblVersion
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
 /*  member                   left top  w    h   text                                         flags                            tab id                 hint                                                    event                                  focus */ \
 ROW(Bevel1,                   72,  7, 361, 166, "",                                          lfNone,                          -1, 0,                 nullptr,                                                nullptr,                               nullptr) \
 ROW(Image1,                    2,  3,  66, 198, "",                                          lfNone,                          -1, 0,                 nullptr,                                                nullptr,                               nullptr) \
 ROW(Label1,                   80, 16, 188,  13, "Path to Microsoft\xc2\xae &Access executable:",lfAutoSize,                      -1, 0,                 nullptr,                                                nullptr,                               QUILLORA_FOCUS(txtAccessPath)) \
 ROW(Label2,                   80, 60, 189,  13, "Path to a Microsoft\xc2\xae Access &database:",lfAutoSize,                      -1, 0,                 nullptr,                                                nullptr,                               QUILLORA_FOCUS(cboDataBasePath)) \
 ROW(Label3,                  300,154, 129,  17, "\xc2\xa9 Corvenna",                         lfRightCenter | lfSmallGrayFont, -1, 0,                 nullptr,                                                nullptr,                               nullptr) \
 ROW(lblFileDateTime,          80,100,   4,  13, "-",                                         lfAutoSize,                      -1, 0,                 nullptr,                                                nullptr,                               nullptr) \
 ROW(cmdBrowseAfterAccess,    400, 32,  24,  21, "Select the Microsoft Access executable.",    lfNone,                          -1, idCmdBrowseAfterAccess, nullptr,                                              &TVessarin::cmdBrowseAfterAccessClick,    nullptr) \
 ROW(cmdcmdBrowseAfterDBFile, 400, 76,  24,  21, "Select a Access database.",                 lfNone,                          -1, idCmdBrowseAfterDBFile, "Select a Access database.",                           &TVessarin::cmdcmdBrowseAfterDBFileClick, nullptr) \
 ROW(lblVersion,              298,143, 132,  14, "Version",                                   lfRightCenter | lfSmallGrayFont, -1, 0,                 nullptr,                                                nullptr,                               nullptr) \
 ROW(cmdClose,                 76,176, 117,  25, "&Close",                                    lfCancel,                         5, idCmdClose,        nullptr,                                                &TVessarin::cmdCloseClick,             nullptr) \
 ROW(cmdRun,                  316,176, 117,  25, "&Open database",                            lfDefault | lfDisabled,           3, idCmdRun,          "Open selected database.",                              &TVessarin::cmdRunClick,               nullptr) \
 ROW(txtAccessPath,            80, 32, 313,  21, "",                                          lfNoTabStop,                      6, idTxtAccessPath,   nullptr,                                                &TVessarin::txtAccessPathChange,       nullptr) \
 ROW(cboDataBasePath,          80, 76, 313,  21, "",                                          lfNone,                           0, idCboDataBasePath, nullptr,                                                &TVessarin::cboDataBasePathChange,     nullptr) \
 ROW(chkRunAsRunTime,          88,124, 213,  17, "Open this database in &Run-Time mode.",     lfNone,                           1, idChkRunAsRunTime, "To get Run-Time mode to work your DB must have forms.", &TVessarin::chkRunAsRunTimeClick,      nullptr) \
 ROW(chkExclusive,             88,148, 177,  17, "Open this database &exclusive.",            lfNone,                           2, idChkExclusive,    "Only you can open DB.",                                nullptr,                               nullptr) \
 ROW(cmdRunAccess,            196,176, 117,  25, "Run &Access",                               lfNone,                           4, idCmdRunAccess,    "Run only Access without any database.",                &TVessarin::cmdRunAccessClick,         nullptr)
// clang-format on
// XPManifest1 has no run-time presence: it stands for the manifest resource.

// The row of one member: its name is the member's.
#define QUILLORA_ROW(member, ...) table::Row<&TVessarin::member>(#member, __VA_ARGS__),
inline constexpr TControlDef<TVessarin> kLayout[] = {QUILLORA_LAYOUT(QUILLORA_ROW)};
#undef QUILLORA_ROW
