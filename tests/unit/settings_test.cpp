#include "FakeControls.h"
#include "MRUCases.h"
#include "MemoryStore.h"
#include "Settings.h"
#include "StoreErrors.h"
#include "Unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const TRootKey HKCU = TRootKey::CurrentUser;

class SettingsTest : public ::testing::Test {
  protected:
    std::wstring Stored(const wchar_t* name) {
        const TMemoryValue* value = registry.Value(HKCU, kSettingsKey, name);
        if (!value) return L"(missing)";
        EXPECT_EQ(value->kind, TValueKind::String) << name;
        return value->data;
    }
    std::string Recent() { return DescribeListKey(newStore, HKCU, kRecentKey); }
    void ExpectAllReleased() {
        EXPECT_EQ(registry.liveStores, 0);
        EXPECT_EQ(registry.openKeys, 0);
    }

    TMemoryRegistry registry;
    TKeyStoreFactory newStore = MemoryStoreFactory(registry);
};

TEST_F(SettingsTest, RoundTripOfAllFourValues) {
    static const struct {
        const wchar_t* accessPath;
        const wchar_t* dataBase;
        bool runTime;
        bool exclusive;
    } cases[] = {
        {L"C:\\Office\\MSACCESS.EXE", L"C:\\Data\\orders.mdb", true, false},
        {L"C:\\Office\\MSACCESS.EXE", L" D:\\x.mdb ", false, true},
        {L"C:\\Office\\MSACCESS.EXE", L"", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataBase);
        registry.DeleteKey(HKCU, L"Software\\Corvenna");
        TFakeSettingsControls saved;
        saved.accessPath = c.accessPath;
        saved.dataBase = c.dataBase;
        saved.runAsRunTime = c.runTime;
        saved.exclusive = c.exclusive;
        SaveSettings(newStore, saved);
        EXPECT_EQ(Stored(L"AccessPath"), c.accessPath);
        EXPECT_EQ(Stored(L"CurrentDataBase"), c.dataBase);
        EXPECT_EQ(Stored(L"RunAsRunTime"), c.runTime ? L"1" : L"0");
        EXPECT_EQ(Stored(L"RunAsExclusive"), c.exclusive ? L"1" : L"0");
        EXPECT_EQ(Recent(), "a[" + Utf8(c.dataBase) + "] MRUList[a]");

        TFakeSettingsControls loaded;
        loaded.runAsRunTime = !c.runTime;
        loaded.exclusive = !c.exclusive;
        LoadSettings(newStore, loaded);
        EXPECT_EQ(loaded.accessPath, c.accessPath);
        EXPECT_EQ(loaded.dataBase, c.dataBase);
        EXPECT_EQ(loaded.runAsRunTime, c.runTime);
        EXPECT_EQ(loaded.exclusive, c.exclusive);
        EXPECT_TRUE(loaded.locateArguments.empty());
        ExpectAllReleased();
    }
}

TEST_F(SettingsTest, OnlyTheExactTextOneLoadsChecked) {
    static const struct {
        const wchar_t* stored; // nullptr: no value
        bool checked;
    } cases[] = {
        {L"1", true},   {L"0", false},  {L"", false},    {L" 1", false},
        {L"1 ", false}, {L"01", false}, {L"yes", false}, {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : L"(none)");
        registry.DeleteKey(HKCU, kSettingsKey);
        registry.SetString(HKCU, kSettingsKey, L"AccessPath", L"x");
        if (c.stored) {
            registry.SetString(HKCU, kSettingsKey, L"RunAsRunTime", c.stored);
            registry.SetString(HKCU, kSettingsKey, L"RunAsExclusive", c.stored);
        }
        TFakeSettingsControls controls;
        controls.runAsRunTime = controls.exclusive = !c.checked;
        LoadSettings(newStore, controls);
        EXPECT_EQ(controls.runAsRunTime, c.checked);
        EXPECT_EQ(controls.exclusive, c.checked);
    }
}

TEST_F(SettingsTest, FirstRunLocatesAccessAndCreatesNothing) {
    for (const wchar_t* located :
         {L"C:\\Office\\MSACCESS.EXE", static_cast<const wchar_t*>(nullptr)}) {
        TFakeSettingsControls controls;
        controls.accessPath = controls.dataBase = L"before";
        controls.runAsRunTime = controls.exclusive = true;
        controls.located = located;
        LoadSettings(newStore, controls);
        EXPECT_EQ(controls.accessPath, located ? located : L"");
        EXPECT_EQ(controls.locateArguments, std::vector<std::wstring>{L""});
        EXPECT_EQ(controls.dataBase, L"");
        EXPECT_FALSE(controls.runAsRunTime);
        EXPECT_FALSE(controls.exclusive);
        EXPECT_EQ(registry.KeyCount(), 0u);
        ExpectAllReleased();
    }
}

TEST_F(SettingsTest, EmptyStoredAccessPathIsLocatedAndAStoredOneIsTaken) {
    registry.SetString(HKCU, kSettingsKey, L"AccessPath", L"");
    TFakeSettingsControls controls;
    controls.located = L"C:\\Office\\MSACCESS.EXE";
    LoadSettings(newStore, controls);
    EXPECT_EQ(controls.accessPath, L"C:\\Office\\MSACCESS.EXE");

    registry.SetString(HKCU, kSettingsKey, L"AccessPath", L"C:\\Gone\\MSACCESS.EXE");
    TFakeSettingsControls again;
    again.located = L"C:\\Office\\MSACCESS.EXE";
    LoadSettings(newStore, again);
    EXPECT_EQ(again.accessPath, L"C:\\Gone\\MSACCESS.EXE");
    EXPECT_TRUE(again.locateArguments.empty());
}

TEST_F(SettingsTest, NonStringValueStopsLoadingAfterTheEarlierControls) {
    registry.SetString(HKCU, kSettingsKey, L"AccessPath", L"C:\\Office\\MSACCESS.EXE");
    registry.SetString(HKCU, kSettingsKey, L"CurrentDataBase", L"C:\\orders.mdb");
    registry.SetDWord(HKCU, kSettingsKey, L"RunAsRunTime", 1);
    registry.SetString(HKCU, kSettingsKey, L"RunAsExclusive", L"1");
    TFakeSettingsControls controls;
    controls.runAsRunTime = true;
    controls.exclusive = false;
    EXPECT_TRUE(RaisesStoreError([&] { LoadSettings(newStore, controls); },
                                 "Invalid data type for 'RunAsRunTime'"));
    EXPECT_EQ(controls.accessPath, L"C:\\Office\\MSACCESS.EXE");
    EXPECT_EQ(controls.dataBase, L"C:\\orders.mdb");
    EXPECT_TRUE(controls.runAsRunTime);
    EXPECT_FALSE(controls.exclusive);
    ExpectAllReleased();

    // Saving replaces the number with a string.
    SaveSettings(newStore, controls);
    EXPECT_EQ(Stored(L"RunAsRunTime"), L"1");
}

TEST_F(SettingsTest, SaveFailuresStopAfterTheWorkDone) {
    static const struct {
        const wchar_t* name;
        bool failCreate;
        const wchar_t* failWrite;
        const char* error;
        const wchar_t* accessPath;
        const wchar_t* exclusive;
        const char* recent;
    } cases[] = {
        {L"key cannot be created", true, L"", "Failed to set data for 'AccessPath'", L"(missing)",
         L"(missing)", "(no key)"},
        // The values are written in order; the recent list comes after them.
        {L"third write fails", false, L"RunAsRunTime", "Failed to set data for 'RunAsRunTime'",
         L"C:\\Office\\MSACCESS.EXE", L"(missing)", "(no key)"},
        {L"recent list fails", false, L"MRUList", "Failed to set data for 'MRUList'",
         L"C:\\Office\\MSACCESS.EXE", L"1", "a[C:\\orders.mdb]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        registry.DeleteKey(HKCU, L"Software");
        registry.failCreate = c.failCreate;
        const std::wstring failing = c.failWrite;
        registry.failWrite = [failing](const std::wstring& name) { return name == failing; };
        TFakeSettingsControls controls;
        controls.accessPath = L"C:\\Office\\MSACCESS.EXE";
        controls.dataBase = L"C:\\orders.mdb";
        controls.exclusive = true;
        EXPECT_TRUE(RaisesStoreError([&] { SaveSettings(newStore, controls); }, c.error));
        EXPECT_EQ(Stored(L"AccessPath"), c.accessPath);
        EXPECT_EQ(Stored(L"RunAsExclusive"), c.exclusive);
        EXPECT_EQ(Recent(), c.recent);
        ExpectAllReleased();
    }
}

TEST_F(SettingsTest, SettingsKeyStaysOpenWhileTheRecentListIsUpdated) {
    TFakeSettingsControls controls;
    controls.dataBase = L"C:\\orders.mdb";
    SaveSettings(newStore, controls);
    EXPECT_EQ(registry.peakOpenKeys, 2);
    ExpectAllReleased();
}

TEST_F(SettingsTest, SavesKeepTheTwentyNewestDatabases) {
    const TListBench bench{newStore,
                           HKCU,
                           kRecentKey,
                           [this] { registry.DeleteKey(HKCU, kRecentKey); },
                           nullptr,
                           nullptr,
                           [this] { ExpectAllReleased(); }};
    TFakeSettingsControls controls;
    RunTwentyOne(bench, [&](const std::wstring& dataBase) {
        controls.dataBase = dataBase;
        SaveSettings(newStore, controls);
    });
}

TEST_F(SettingsTest, RepeatedSavesMoveTheDatabaseToTheTop) {
    TFakeSettingsControls controls;
    for (const wchar_t* dataBase : {L"C:\\a.mdb", L"C:\\b.mdb", L"c:\\A.MDB"}) {
        controls.dataBase = dataBase;
        SaveSettings(newStore, controls);
    }
    EXPECT_EQ(Stored(L"CurrentDataBase"), L"c:\\A.MDB");
    EXPECT_EQ(Recent(), "a[C:\\a.mdb] b[C:\\b.mdb] MRUList[ab]");
}

} // namespace
