// The four stored settings of the launcher window.
#pragma once

#include <string>

#include "Path.h"
#include "Store.h"

// Where the settings and the recent-databases list are stored, and how many recent
// databases the list keeps.
inline constexpr const wchar_t* kSettingsKey = L"Software\\Corvenna\\Quillora";
inline constexpr const wchar_t* kRecentKey = L"Software\\Corvenna\\Quillora\\DBMRU";
inline constexpr int kRecentMaximum = 20;

// What loading and saving the settings touch of the window.
class TSettingsControls {
  public:
    virtual ~TSettingsControls() = default;
    // The two paths, stored as they stand: the same text as REG_SZ.
    virtual TPath AccessPathText() = 0;
    virtual void SetAccessPathText(const TPath& path) = 0;
    virtual TPath DataBaseText() = 0;
    virtual void SetDataBaseText(const TPath& path) = 0;
    virtual bool RunAsRunTimeChecked() = 0;
    virtual void SetRunAsRunTimeChecked(bool checked) = 0;
    virtual bool ExclusiveChecked() = 0;
    virtual void SetExclusiveChecked(bool checked) = 0;
    // The registered Access executable into result, or result untouched.
    virtual void GetAccessExePath(TPath& result) = 0;
};

void LoadSettings(const TKeyStoreFactory& newStore, TSettingsControls& controls);
void SaveSettings(const TKeyStoreFactory& newStore, TSettingsControls& controls);
