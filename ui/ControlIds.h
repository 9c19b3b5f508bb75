// Control identifiers of the launcher window's windowed controls, shared with the
// tests that find them from outside the process.
#pragma once

enum TControlId : int {
    idCmdClose = 101,
    idCmdRun = 102,
    idTxtAccessPath = 103,
    idCboDataBasePath = 104,
    idChkRunAsRunTime = 105,
    idChkExclusive = 106,
    idCmdRunAccess = 107,
    idCmdBrowseAfterAccess = 108,
    idCmdBrowseAfterDBFile = 109,
};

// The window class name of the launcher window.
#define QUILLORA_WINDOW_CLASS "TVessarin"
