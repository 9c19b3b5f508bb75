// Test doubles for the window's parts that the recent list and the settings use.
// Include only from programs that link uicore.
#pragma once

#include <string>
#include <vector>

#include "MRUUnit.h"
#include "Settings.h"

// A combo box: its items, its edit text and its drop-down row count.
struct TFakeComboBox : TMRUComboBox {
    std::vector<std::string> items;
    std::string text;
    int dropDownCount = 8;
    int selected = -1;

    void Clear() override {
        items.clear();
        text.clear();
        selected = -1;
    }
    void AddItem(const std::string& item) override { items.push_back(item); }
    void SelectFirst() override {
        selected = 0;
        text = items.at(0);
    }
    void SetDropDownCount(int rows) override { dropDownCount = rows; }
};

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
