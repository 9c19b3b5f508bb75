#include "Locate.h"

namespace {

const wchar_t AppPathsKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MSACCESS.EXE";
const wchar_t CurrentVersionKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion";
const wchar_t ShellFoldersKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const wchar_t FallbackFolder[] = L"c:\\";

// Reads one value through a store object of its own; false when the key cannot be
// opened. The store is released on every path, errors included.
bool ReadValue(const TKeyStoreFactory& newStore, TRootKey root, const wchar_t* keyPath,
               const wchar_t* name, TPath& value) {
    std::unique_ptr<TKeyStore> store = newStore();
    store->SetRootKey(root);
    if (!store->OpenKeyReadOnly(keyPath)) return false;
    value = TPath(store->ReadString(name));
    return true;
}

bool FindAccessIn(const TKeyStoreFactory& newStore, const TLocateEnv& env, TPath& result) {
    TPath value;
    if (!ReadValue(newStore, TRootKey::LocalMachine, AppPathsKey, L"", value) ||
        !env.fileExists(value))
        return false;
    result = value;
    return true;
}

void FindFolder(const TLocateEnv& env, TRootKey root, const wchar_t* keyPath, const wchar_t* name,
                TPath& result) {
    TPath value;
    if (!ReadValue(env.newStore, root, keyPath, name, value)) return;
    result = env.directoryExists(value) ? value : TPath(FallbackFolder);
}

} // namespace

void GetAccessExePath(const TLocateEnv& env, TPath& result) {
    // A 32-bit program reads the 32-bit view, where a 64-bit Access is not registered:
    // when that view names no existing file, the 64-bit view is asked as well.
    if (FindAccessIn(env.newStore, env, result)) return;
    if (env.newStore64) FindAccessIn(env.newStore64, env, result);
}

void GetProgramFilesFolder(const TLocateEnv& env, TPath& result) {
    FindFolder(env, TRootKey::LocalMachine, CurrentVersionKey, L"ProgramFilesDir", result);
}

void GetPersonalFolder(const TLocateEnv& env, TPath& result) {
    FindFolder(env, TRootKey::CurrentUser, ShellFoldersKey, L"Personal", result);
}
