// A test double for the window's controls that the settings use. Include only from
// programs that link uicore.
#pragma once

#include <string>
#include <vector>

#include "Settings.h"

// The four settings controls; GetAccessExePath gives `located` when it is set.
struct TFakeSettingsControls : TSettingsControls {
    std::wstring accessPath;
    std::wstring dataBase;
    bool runAsRunTime = false;
    bool exclusive = false;
    const wchar_t* located = nullptr;
    std::vector<std::wstring> locateArguments;

    TPath AccessPathText() override { return TPath(accessPath); }
    void SetAccessPathText(const TPath& path) override { accessPath = path.Units(); }
    TPath DataBaseText() override { return TPath(dataBase); }
    void SetDataBaseText(const TPath& path) override { dataBase = path.Units(); }
    bool RunAsRunTimeChecked() override { return runAsRunTime; }
    void SetRunAsRunTimeChecked(bool checked) override { runAsRunTime = checked; }
    bool ExclusiveChecked() override { return exclusive; }
    void SetExclusiveChecked(bool checked) override { exclusive = checked; }
    void GetAccessExePath(TPath& result) override {
        locateArguments.push_back(result.Units());
        if (located) result = TPath(located);
    }
};
