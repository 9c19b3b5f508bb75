#include "Locate.h"

namespace {

const wchar_t AppPathsKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MSACCESS.EXE";
const wchar_t CurrentVersionKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion";
const wchar_t ShellFoldersKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const wchar_t FallbackFolder[] = L"c:\\";

// Reads one value through a store object of its own; nothing when the key cannot be
// opened. The store is released on every path, errors included.
std::optional<TPath> ReadValue(const TKeyStoreFactory& newStore, TRootKey root,
                               const wchar_t* keyPath, const wchar_t* name) {
    std::unique_ptr<TKeyStore> store = newStore();
    store->SetRootKey(root);
    if (!store->OpenKeyReadOnly(keyPath)) return std::nullopt;
    return TPath(store->ReadString(name));
}

void FindFolder(const TLocateEnv& env, const std::optional<TPath>& registered, TPath& result) {
    ChooseFolder(registered, registered && env.directoryExists(*registered), result);
}

} // namespace

std::vector<TPath> RegisteredAccessExes(const TLocateEnv& env) {
    // A 32-bit program reads the 32-bit view, where a 64-bit Access is not registered:
    // the 64-bit view is asked as well.
    std::vector<TPath> found;
    for (const TKeyStoreFactory* newStore : {&env.newStore, &env.newStore64})
        if (*newStore)
            if (auto value = ReadValue(*newStore, TRootKey::LocalMachine, AppPathsKey, L""))
                found.push_back(std::move(*value));
    return found;
}

std::optional<TPath> RegisteredProgramFilesFolder(const TLocateEnv& env) {
    return ReadValue(env.newStore, TRootKey::LocalMachine, CurrentVersionKey, L"ProgramFilesDir");
}

std::optional<TPath> RegisteredPersonalFolder(const TLocateEnv& env) {
    return ReadValue(env.newStore, TRootKey::CurrentUser, ShellFoldersKey, L"Personal");
}

void ChooseFolder(const std::optional<TPath>& registered, bool exists, TPath& result) {
    if (registered) result = exists ? *registered : TPath(FallbackFolder);
}

void GetAccessExePath(const TLocateEnv& env, TPath& result) {
    for (const TPath& registered : RegisteredAccessExes(env))
        if (env.fileExists(registered)) {
            result = registered;
            return;
        }
}

void GetProgramFilesFolder(const TLocateEnv& env, TPath& result) {
    FindFolder(env, RegisteredProgramFilesFolder(env), result);
}

void GetPersonalFolder(const TLocateEnv& env, TPath& result) {
    FindFolder(env, RegisteredPersonalFolder(env), result);
}
