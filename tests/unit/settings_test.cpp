#include "FakeControls.h"
#include "MRUCases.h"
#include "MemoryStore.h"
#include "Settings.h"
#include "StoreErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const TRootKey HKCU = TRootKey::CurrentUser;

class SettingsTest : public ::testing::Test {
  protected:
    std::string Stored(const char* name) {
        const TMemoryValue* value = registry.Value(HKCU, kSettingsKey, name);
        if (!value) return "(missing)";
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
        const char* accessPath;
        const char* dataBase;
        bool runTime;
        bool exclusive;
    } cases[] = {
        {"C:\\Office\\MSACCESS.EXE", "C:\\Data\\orders.mdb", true, false},
        {"C:\\Office\\MSACCESS.EXE", " D:\\x.mdb ", false, true},
        {"C:\\Office\\MSACCESS.EXE", "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataBase);
        registry.DeleteKey(HKCU, "Software\\Corvenna");
        TFakeSettingsControls saved;
        saved.accessPath = c.accessPath;
        saved.dataBase = c.dataBase;
        saved.runAsRunTime = c.runTime;
        saved.exclusive = c.exclusive;
        SaveSettings(newStore, saved);
        EXPECT_EQ(Stored("AccessPath"), c.accessPath);
        EXPECT_EQ(Stored("CurrentDataBase"), c.dataBase);
        EXPECT_EQ(Stored("RunAsRunTime"), c.runTime ? "1" : "0");
        EXPECT_EQ(Stored("RunAsExclusive"), c.exclusive ? "1" : "0");
        EXPECT_EQ(Recent(), std::string("a[") + c.dataBase + "] MRUList[a]");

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
        const char* stored; // nullptr: no value
        bool checked;
    } cases[] = {
        {"1", true},   {"0", false},  {"", false},    {" 1", false},
        {"1 ", false}, {"01", false}, {"yes", false}, {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        registry.DeleteKey(HKCU, kSettingsKey);
        registry.SetString(HKCU, kSettingsKey, "AccessPath", "x");
        if (c.stored) {
            registry.SetString(HKCU, kSettingsKey, "RunAsRunTime", c.stored);
            registry.SetString(HKCU, kSettingsKey, "RunAsExclusive", c.stored);
        }
        TFakeSettingsControls controls;
        controls.runAsRunTime = controls.exclusive = !c.checked;
        LoadSettings(newStore, controls);
        EXPECT_EQ(controls.runAsRunTime, c.checked);
        EXPECT_EQ(controls.exclusive, c.checked);
    }
}

TEST_F(SettingsTest, FirstRunLocatesAccessAndCreatesNothing) {
    for (const char* located : {"C:\\Office\\MSACCESS.EXE", static_cast<const char*>(nullptr)}) {
        TFakeSettingsControls controls;
        controls.accessPath = controls.dataBase = "before";
        controls.runAsRunTime = controls.exclusive = true;
        controls.located = located;
        LoadSettings(newStore, controls);
        EXPECT_EQ(controls.accessPath, located ? located : "");
        EXPECT_EQ(controls.locateArguments, std::vector<std::string>{""});
        EXPECT_EQ(controls.dataBase, "");
        EXPECT_FALSE(controls.runAsRunTime);
        EXPECT_FALSE(controls.exclusive);
        EXPECT_EQ(registry.KeyCount(), 0u);
        ExpectAllReleased();
    }
}

TEST_F(SettingsTest, EmptyStoredAccessPathIsLocatedAndAStoredOneIsTaken) {
    registry.SetString(HKCU, kSettingsKey, "AccessPath", "");
    TFakeSettingsControls controls;
    controls.located = "C:\\Office\\MSACCESS.EXE";
    LoadSettings(newStore, controls);
    EXPECT_EQ(controls.accessPath, "C:\\Office\\MSACCESS.EXE");

    registry.SetString(HKCU, kSettingsKey, "AccessPath", "C:\\Gone\\MSACCESS.EXE");
    TFakeSettingsControls again;
    again.located = "C:\\Office\\MSACCESS.EXE";
    LoadSettings(newStore, again);
    EXPECT_EQ(again.accessPath, "C:\\Gone\\MSACCESS.EXE");
    EXPECT_TRUE(again.locateArguments.empty());
}

TEST_F(SettingsTest, NonStringValueStopsLoadingAfterTheEarlierControls) {
    registry.SetString(HKCU, kSettingsKey, "AccessPath", "C:\\Office\\MSACCESS.EXE");
    registry.SetString(HKCU, kSettingsKey, "CurrentDataBase", "C:\\orders.mdb");
    registry.SetDWord(HKCU, kSettingsKey, "RunAsRunTime", 1);
    registry.SetString(HKCU, kSettingsKey, "RunAsExclusive", "1");
    TFakeSettingsControls controls;
    controls.runAsRunTime = true;
    controls.exclusive = false;
    EXPECT_TRUE(RaisesStoreError([&] { LoadSettings(newStore, controls); },
                                 "Invalid data type for 'RunAsRunTime'"));
    EXPECT_EQ(controls.accessPath, "C:\\Office\\MSACCESS.EXE");
    EXPECT_EQ(controls.dataBase, "C:\\orders.mdb");
    EXPECT_TRUE(controls.runAsRunTime);
    EXPECT_FALSE(controls.exclusive);
    ExpectAllReleased();

    // Saving replaces the number with a string.
    SaveSettings(newStore, controls);
    EXPECT_EQ(Stored("RunAsRunTime"), "1");
}

TEST_F(SettingsTest, SaveFailuresStopAfterTheWorkDone) {
    static const struct {
        const char* name;
        bool failCreate;
        const char* failWrite;
        const char* error;
        const char* accessPath;
        const char* exclusive;
        const char* recent;
    } cases[] = {
        {"key cannot be created", true, "", "Failed to set data for 'AccessPath'", "(missing)",
         "(missing)", "(no key)"},
        // The values are written in order; the recent list comes after them.
        {"third write fails", false, "RunAsRunTime", "Failed to set data for 'RunAsRunTime'",
         "C:\\Office\\MSACCESS.EXE", "(missing)", "(no key)"},
        {"recent list fails", false, "MRUList", "Failed to set data for 'MRUList'",
         "C:\\Office\\MSACCESS.EXE", "1", "a[C:\\orders.mdb]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        registry.DeleteKey(HKCU, "Software");
        registry.failCreate = c.failCreate;
        const std::string failing = c.failWrite;
        registry.failWrite = [failing](const std::string& name) { return name == failing; };
        TFakeSettingsControls controls;
        controls.accessPath = "C:\\Office\\MSACCESS.EXE";
        controls.dataBase = "C:\\orders.mdb";
        controls.exclusive = true;
        EXPECT_TRUE(RaisesStoreError([&] { SaveSettings(newStore, controls); }, c.error));
        EXPECT_EQ(Stored("AccessPath"), c.accessPath);
        EXPECT_EQ(Stored("RunAsExclusive"), c.exclusive);
        EXPECT_EQ(Recent(), c.recent);
        ExpectAllReleased();
    }
}

TEST_F(SettingsTest, SettingsKeyStaysOpenWhileTheRecentListIsUpdated) {
    TFakeSettingsControls controls;
    controls.dataBase = "C:\\orders.mdb";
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
    RunTwentyOne(bench, [&](const std::string& dataBase) {
        controls.dataBase = dataBase;
        SaveSettings(newStore, controls);
    });
}

TEST_F(SettingsTest, RepeatedSavesMoveTheDatabaseToTheTop) {
    TFakeSettingsControls controls;
    for (const char* dataBase : {"C:\\a.mdb", "C:\\b.mdb", "c:\\A.MDB"}) {
        controls.dataBase = dataBase;
        SaveSettings(newStore, controls);
    }
    EXPECT_EQ(Stored("CurrentDataBase"), "c:\\A.MDB");
    EXPECT_EQ(Recent(), "a[C:\\a.mdb] b[C:\\b.mdb] MRUList[ab]");
}

} // namespace
