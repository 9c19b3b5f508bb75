// Where Microsoft Access and the default folders of the browse dialogs are found.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// The same in two steps, so that the file system can be asked off the window's thread:
// what the registry names (reading it is quick and local), then the choice once it is
// known whether that exists. The tests of existence in env are not used.

// The registered MSACCESS.EXE of each view whose key opens, in the order asked: the
// program's own view, then the 64-bit one. The first that is an existing file is the one.
std::vector<TPath> RegisteredAccessExes(const TLocateEnv& env);
// The stored Program Files and personal folders; nothing when their key cannot be opened.
std::optional<TPath> RegisteredProgramFilesFolder(const TLocateEnv& env);
std::optional<TPath> RegisteredPersonalFolder(const TLocateEnv& env);
// A registered folder as the browse takes it: itself when it exists, else "c:\"; when
// nothing is registered, result keeps what it held.
void ChooseFolder(const std::optional<TPath>& registered, bool exists, TPath& result);
