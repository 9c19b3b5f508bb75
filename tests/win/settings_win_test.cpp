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
    static std::string Stored(const char* key, const char* name) {
        const TRawValue value = GetRaw(HKEY_CURRENT_USER, key, name);
        EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ)) << name;
        return value.exists ? value.bytes : "(missing)";
    }
};

TEST_F(SettingsRegistryTest, RoundTripOfAllFourValues) {
    TFakeSettingsControls saved;
    saved.accessPath = "C:\\Office\\MSACCESS.EXE";
    saved.dataBase = "D:\\Daten\\B\xc3\xbc" // u umlaut in UTF-8, the program's code page
                     "cher.mdb";
    saved.runAsRunTime = true;
    SaveSettings(RegistryStore(), saved);
    EXPECT_EQ(Stored(kSettingsKey, "AccessPath"), std::string("C:\\Office\\MSACCESS.EXE\0", 23));
    EXPECT_EQ(Stored(kSettingsKey, "CurrentDataBase"), saved.dataBase + '\0');
    EXPECT_EQ(Stored(kSettingsKey, "RunAsRunTime"), std::string("1\0", 2));
    EXPECT_EQ(Stored(kSettingsKey, "RunAsExclusive"), std::string("0\0", 2));
    EXPECT_EQ(Stored(kRecentKey, "a"), Stored(kSettingsKey, "CurrentDataBase"));
    EXPECT_EQ(Stored(kRecentKey, "MRUList"), std::string("a\0", 2));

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
    controls.located = "C:\\Office\\MSACCESS.EXE";
    LoadSettings(RegistryStore(), controls);
    EXPECT_EQ(controls.accessPath, "C:\\Office\\MSACCESS.EXE");
    EXPECT_EQ(controls.locateArguments, std::vector<std::string>{""});
    EXPECT_EQ(controls.dataBase, "");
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
    EXPECT_EQ(controls.accessPath, "C:\\Office\\MSACCESS.EXE");
    EXPECT_EQ(controls.dataBase, "C:\\orders.mdb");
    EXPECT_FALSE(controls.exclusive);

    SaveSettings(RegistryStore(), controls);
    EXPECT_EQ(Stored(kSettingsKey, "RunAsRunTime"), std::string("0\0", 2));
}

} // namespace
