// The settings through the prefix's registry.
#include "FakeControls.h"
#include "RawRegistry.h"
#include "Registry.h"
#include "Settings.h"
#include "StoreErrors.h"

#include <gtest/gtest.h>

namespace {

class SettingsRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { DeleteTree(HKEY_CURRENT_USER, kSettingsKey); }
    void TearDown() override { DeleteTree(HKEY_CURRENT_USER, kSettingsKey); }
    // A stored value's bytes, as Windows keeps a string: UTF-16 with its zero.
    static std::string Stored(const wchar_t* key, const char* name) {
        const TRawValue value = GetRaw(HKEY_CURRENT_USER, key, name);
        EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ)) << name;
        return value.exists ? value.bytes : "(missing)";
    }
    static std::string Sz(const std::wstring& text) { return WideBytes(text + L'\0'); }
};

TEST_F(SettingsRegistryTest, RoundTripOfAllFourValues) {
    TFakeSettingsControls saved;
    saved.accessPath = L"C:\\Office \u65e5\u672c\\MSACCESS.EXE";
    saved.dataBase = L"D:\\Daten\\B\u00fccher \u0141\u00f3d\u017a \U0001F4C1.mdb";
    saved.runAsRunTime = true;
    SaveSettings(RegistryStore(), saved);
    EXPECT_EQ(Stored(kSettingsKey, "AccessPath"), Sz(saved.accessPath));
    EXPECT_EQ(Stored(kSettingsKey, "CurrentDataBase"), Sz(saved.dataBase));
    EXPECT_EQ(Stored(kSettingsKey, "RunAsRunTime"), Sz(L"1"));
    EXPECT_EQ(Stored(kSettingsKey, "RunAsExclusive"), Sz(L"0"));
    EXPECT_EQ(Stored(kRecentKey, "a"), Stored(kSettingsKey, "CurrentDataBase"));
    EXPECT_EQ(Stored(kRecentKey, "MRUList"), Sz(L"a"));

    TFakeSettingsControls loaded;
    loaded.exclusive = true;
    LoadSettings(RegistryStore(), loaded);
    EXPECT_EQ(loaded.accessPath, saved.accessPath);
    EXPECT_EQ(loaded.dataBase, saved.dataBase);
    EXPECT_TRUE(loaded.runAsRunTime);
    EXPECT_FALSE(loaded.exclusive);
    EXPECT_TRUE(loaded.locateArguments.empty());
}

TEST_F(SettingsRegistryTest, OneWithABlankBeforeItLoadsUnchecked) {
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsRunTime", " 1");
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsExclusive", "1");
    TFakeSettingsControls controls;
    controls.runAsRunTime = true;
    LoadSettings(RegistryStore(), controls);
    EXPECT_FALSE(controls.runAsRunTime);
    EXPECT_TRUE(controls.exclusive);
}

TEST_F(SettingsRegistryTest, FirstRunLeavesTheRegistryUntouched) {
    TFakeSettingsControls controls;
    controls.located = L"C:\\Office\\MSACCESS.EXE";
    LoadSettings(RegistryStore(), controls);
    EXPECT_EQ(controls.accessPath, L"C:\\Office\\MSACCESS.EXE");
    EXPECT_EQ(controls.locateArguments, std::vector<std::wstring>{L""});
    EXPECT_EQ(controls.dataBase, L"");
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey));
}

TEST_F(SettingsRegistryTest, DwordRunAsRunTimeStopsLoadingAndSavingReplacesIt) {
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", "C:\\Office\\MSACCESS.EXE");
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase", "C:\\orders.mdb");
    SetDword(HKEY_CURRENT_USER, kSettingsKey, "RunAsRunTime", 1);
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsExclusive", "1");
    TFakeSettingsControls controls;
    EXPECT_TRUE(RaisesStoreError([&] { LoadSettings(RegistryStore(), controls); },
                                 "Invalid data type for 'RunAsRunTime'"));
    EXPECT_EQ(controls.accessPath, L"C:\\Office\\MSACCESS.EXE");
    EXPECT_EQ(controls.dataBase, L"C:\\orders.mdb");
    EXPECT_FALSE(controls.exclusive);

    SaveSettings(RegistryStore(), controls);
    EXPECT_EQ(Stored(kSettingsKey, "RunAsRunTime"), Sz(L"0"));
}

} // namespace
