// Where Microsoft Access and the default folders of the browse dialogs are found.
#pragma once

#include <functional>
#include <string>

#include "Path.h"
#include "Store.h"

struct TLocateEnv {
    TKeyStoreFactory newStore;
    // The 64-bit registry view, where a 64-bit Access registers itself; a 32-bit
    // program does not see it through newStore. May be empty.
    TKeyStoreFactory newStore64;
    std::function<bool(const TPath&)> fileExists;
    std::function<bool(const TPath&)> directoryExists;
};

// Each look-up reads the registry afresh and puts what it finds into result; where it
// finds nothing usable, result keeps what it held. Values are used exactly as stored.
// A value of a non-string type raises the store's error.

// The registered MSACCESS.EXE when it names an existing file.
void GetAccessExePath(const TLocateEnv& env, TPath& result);
// The Program Files folder when it exists, else "c:\".
void GetProgramFilesFolder(const TLocateEnv& env, TPath& result);
// The user's personal folder when it exists, else "c:\".
void GetPersonalFolder(const TLocateEnv& env, TPath& result);
