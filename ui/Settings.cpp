#include "Settings.h"

#include "MRUUnit.h"

#include <memory>

namespace {

const char* YesNo(bool checked) {
    return checked ? "1" : "0";
}

} // namespace

void LoadSettings(const TKeyStoreFactory& newStore, TSettingsControls& controls) {
    std::unique_ptr<TKeyStore> store = newStore();
    store->SetRootKey(TRootKey::CurrentUser);
    // On a first run the key is missing: every read then gives empty text.
    store->OpenKeyReadOnly(kSettingsKey);
    std::string accessPath = store->ReadString("AccessPath");
    if (accessPath.empty()) controls.GetAccessExePath(accessPath);
    controls.SetAccessPathText(accessPath);
    controls.SetDataBaseText(store->ReadString("CurrentDataBase"));
    controls.SetRunAsRunTimeChecked(store->ReadString("RunAsRunTime") == "1");
    controls.SetExclusiveChecked(store->ReadString("RunAsExclusive") == "1");
}

void SaveSettings(const TKeyStoreFactory& newStore, TSettingsControls& controls) {
    std::unique_ptr<TKeyStore> store = newStore();
    store->SetRootKey(TRootKey::CurrentUser);
    // When the key can be neither opened nor created, the first write raises.
    store->OpenKey(kSettingsKey, true);
    const std::string dataBase = controls.DataBaseText();
    store->WriteString("AccessPath", controls.AccessPathText());
    store->WriteString("CurrentDataBase", dataBase);
    store->WriteString("RunAsRunTime", YesNo(controls.RunAsRunTimeChecked()));
    store->WriteString("RunAsExclusive", YesNo(controls.ExclusiveChecked()));
    AddToMRUList(newStore, TRootKey::CurrentUser, kRecentKey, kRecentMaximum, dataBase);
}
