#include "Settings.h"

#include "MRUUnit.h"

#include <memory>

namespace {

const wchar_t* YesNo(bool checked) {
    return checked ? L"1" : L"0";
}

} // namespace

void LoadSettings(const TKeyStoreFactory& newStore, TSettingsControls& controls) {
    std::unique_ptr<TKeyStore> store = newStore();
    store->SetRootKey(TRootKey::CurrentUser);
    // On a first run the key is missing: every read then gives empty text.
    store->OpenKeyReadOnly(kSettingsKey);
    TPath accessPath(store->ReadString(L"AccessPath"));
    if (accessPath.Empty()) controls.GetAccessExePath(accessPath);
    controls.SetAccessPathText(accessPath);
    controls.SetDataBaseText(TPath(store->ReadString(L"CurrentDataBase")));
    controls.SetRunAsRunTimeChecked(store->ReadString(L"RunAsRunTime") == L"1");
    controls.SetExclusiveChecked(store->ReadString(L"RunAsExclusive") == L"1");
}

void SaveSettings(const TKeyStoreFactory& newStore, TSettingsControls& controls) {
    std::unique_ptr<TKeyStore> store = newStore();
    store->SetRootKey(TRootKey::CurrentUser);
    // When the key can be neither opened nor created, the first write raises.
    store->OpenKey(kSettingsKey, true);
    const TPath dataBase = controls.DataBaseText();
    store->WriteString(L"AccessPath", controls.AccessPathText().Units());
    store->WriteString(L"CurrentDataBase", dataBase.Units());
    store->WriteString(L"RunAsRunTime", YesNo(controls.RunAsRunTimeChecked()));
    store->WriteString(L"RunAsExclusive", YesNo(controls.ExclusiveChecked()));
    AddToMRUList(newStore, TRootKey::CurrentUser, kRecentKey, kRecentMaximum, dataBase.Units());
}
