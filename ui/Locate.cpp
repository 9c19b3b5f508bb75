#include "Locate.h"

namespace {

const char AppPathsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MSACCESS.EXE";
const char CurrentVersionKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";
const char ShellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char FallbackFolder[] = "c:\\";

// Reads one value through a store object of its own; false when the key cannot be
// opened. The store is released on every path, errors included.
bool ReadValue(const TKeyStoreFactory& newStore, TRootKey root, const char* keyPath,
               const char* name, std::string& value) {
    std::unique_ptr<TKeyStore> store = newStore();
    store->SetRootKey(root);
    if (!store->OpenKeyReadOnly(keyPath)) return false;
    value = store->ReadString(name);
    return true;
}

bool FindAccessIn(const TKeyStoreFactory& newStore, const TLocateEnv& env, std::string& result) {
    std::string value;
    if (!ReadValue(newStore, TRootKey::LocalMachine, AppPathsKey, "", value) ||
        !env.fileExists(value))
        return false;
    result = value;
    return true;
}

void FindFolder(const TLocateEnv& env, TRootKey root, const char* keyPath, const char* name,
                std::string& result) {
    std::string value;
    if (!ReadValue(env.newStore, root, keyPath, name, value)) return;
    result = env.directoryExists(value) ? value : FallbackFolder;
}

} // namespace

void GetAccessExePath(const TLocateEnv& env, std::string& result) {
    // A 32-bit program reads the 32-bit view, where a 64-bit Access is not registered:
    // when that view names no existing file, the 64-bit view is asked as well.
    if (FindAccessIn(env.newStore, env, result)) return;
    if (env.newStore64) FindAccessIn(env.newStore64, env, result);
}

void GetProgramFilesFolder(const TLocateEnv& env, std::string& result) {
    FindFolder(env, TRootKey::LocalMachine, CurrentVersionKey, "ProgramFilesDir", result);
}

void GetPersonalFolder(const TLocateEnv& env, std::string& result) {
    FindFolder(env, TRootKey::CurrentUser, ShellFoldersKey, "Personal", result);
}
