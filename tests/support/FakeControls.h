// A test double for the window's controls that the settings use. Include only from
// programs that link uicore.
#pragma once

#include <string>
#include <vector>

#include "Settings.h"

// The four settings controls; GetAccessExePath gives `located` when it is set.
struct TFakeSettingsControls : TSettingsControls {
    std::string accessPath;
    std::string dataBase;
    bool runAsRunTime = false;
    bool exclusive = false;
    const char* located = nullptr;
    std::vector<std::string> locateArguments;

    std::string AccessPathText() override { return accessPath; }
    void SetAccessPathText(const std::string& text) override { accessPath = text; }
    std::string DataBaseText() override { return dataBase; }
    void SetDataBaseText(const std::string& text) override { dataBase = text; }
    bool RunAsRunTimeChecked() override { return runAsRunTime; }
    void SetRunAsRunTimeChecked(bool checked) override { runAsRunTime = checked; }
    bool ExclusiveChecked() override { return exclusive; }
    void SetExclusiveChecked(bool checked) override { exclusive = checked; }
    void GetAccessExePath(std::string& result) override {
        locateArguments.push_back(result);
        if (located) result = located;
    }
};
