#include "Locate.h"
#include "MemoryStore.h"
#include "StoreErrors.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const TRootKey HKLM = TRootKey::LocalMachine;
const TRootKey HKCU = TRootKey::CurrentUser;
const char AppPaths[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MSACCESS.EXE";
const char CurrentVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";
const char ShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char Access[] = "C:\\Program Files\\Microsoft Office\\Office16\\MSACCESS.EXE";
const char Access64[] = "C:\\Program Files\\Microsoft Office\\root\\Office16\\MSACCESS.EXE";

// The registry's normal view, its 64-bit view, and the files and folders that exist.
class LocateTest : public ::testing::Test {
  protected:
    TLocateEnv Env(bool with64 = true) {
        return TLocateEnv{MemoryStoreFactory(normal),
                          with64 ? MemoryStoreFactory(view64) : TKeyStoreFactory{},
                          [this](const std::string& p) { return files.count(p) != 0; },
                          [this](const std::string& p) { return folders.count(p) != 0; }};
    }
    void ExpectAllReleased() {
        EXPECT_EQ(normal.liveStores + view64.liveStores, 0);
        EXPECT_EQ(normal.openKeys + view64.openKeys, 0);
    }

    TMemoryRegistry normal;
    TMemoryRegistry view64;
    std::set<std::string> files{Access, Access64};
    std::set<std::string> folders{"C:\\Program Files", "C:\\Users\\ann\\Documents"};
};

TEST_F(LocateTest, AccessExePathFromEitherView) {
    static const struct {
        const char* name;
        const char* normalValue; // nullptr: no App Paths key in that view
        const char* value64;
        const char* expected; // "keep": the result is untouched
    } cases[] = {
        {"names an existing file", Access, nullptr, Access},
        {"names a missing file", "C:\\Gone\\MSACCESS.EXE", nullptr, "keep"},
        {"quoted", "\"C:\\Program Files\\Microsoft Office\\Office16\\MSACCESS.EXE\"", nullptr,
         "keep"},
        {"trailing blank is kept", "C:\\Program Files\\Microsoft Office\\Office16\\MSACCESS.EXE ",
         nullptr, "keep"},
        {"absent", nullptr, nullptr, "keep"},
        {"default value missing", "", nullptr, "keep"},
        {"only in the 64-bit view", nullptr, Access64, Access64},
        {"normal view wins", Access, Access64, Access},
        {"normal view names a missing file", "C:\\Gone\\MSACCESS.EXE", Access64, Access64},
        {"64-bit view names a missing file", nullptr, "C:\\Gone\\MSACCESS.EXE", "keep"},
        {"64-bit view quoted", nullptr,
         "\"C:\\Program Files\\Microsoft Office\\root\\Office16\\MSACCESS.EXE\"", "keep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        normal.DeleteKey(HKLM, AppPaths);
        view64.DeleteKey(HKLM, AppPaths);
        if (c.normalValue) {
            normal.CreateKey(HKLM, AppPaths);
            if (*c.normalValue) normal.SetString(HKLM, AppPaths, "", c.normalValue);
        }
        if (c.value64) view64.SetString(HKLM, AppPaths, "", c.value64);
        for (const char* start : {"", "earlier"}) {
            std::string result = start;
            GetAccessExePath(Env(), result);
            EXPECT_EQ(result, std::string(c.expected) == "keep" ? start : c.expected);
        }
        ExpectAllReleased();
    }
}

TEST_F(LocateTest, AccessExePathWithoutA64BitViewReadsOneView) {
    view64.SetString(HKLM, AppPaths, "", Access64);
    std::string result;
    GetAccessExePath(Env(false), result);
    EXPECT_EQ(result, "");
}

TEST_F(LocateTest, AccessExePathExpandableStringAsStored) {
    normal.SetValue(HKLM, AppPaths, "", {TValueKind::ExpandString, Access});
    std::string result;
    GetAccessExePath(Env(), result);
    EXPECT_EQ(result, Access);
}

TEST_F(LocateTest, NonStringAccessPathRaisesAndIsNotLookedUpFurther) {
    normal.SetDWord(HKLM, AppPaths, "", 1);
    view64.SetString(HKLM, AppPaths, "", Access64);
    std::string result = "earlier";
    EXPECT_TRUE(
        RaisesStoreError([&] { GetAccessExePath(Env(), result); }, "Invalid data type for ''"));
    EXPECT_EQ(result, "earlier");
    ExpectAllReleased();
}

// GetProgramFilesFolder and GetPersonalFolder share one table.
struct TFolderLookUp {
    const char* name;
    TRootKey root;
    const char* keyPath;
    const char* value;
    void (*lookUp)(const TLocateEnv&, std::string&);
};
const TFolderLookUp FolderLookUps[] = {
    {"ProgramFilesDir", HKLM, CurrentVersion, "ProgramFilesDir", GetProgramFilesFolder},
    {"Personal", HKCU, ShellFolders, "Personal", GetPersonalFolder},
};

TEST_F(LocateTest, FoldersFromTheirValuesOrCDrive) {
    static const struct {
        const char* name;
        bool key;
        TValueKind kind;
        const char* value;    // nullptr: no such value in the key
        const char* expected; // "keep": the result is untouched
    } cases[] = {
        {"existing folder", true, TValueKind::String, "C:\\Program Files", "C:\\Program Files"},
        {"existing folder, other one", true, TValueKind::String, "C:\\Users\\ann\\Documents",
         "C:\\Users\\ann\\Documents"},
        {"deleted folder", true, TValueKind::String, "C:\\Users\\gone", "c:\\"},
        {"backslash not added or removed", true, TValueKind::String, "C:\\Program Files\\", "c:\\"},
        {"not expanded", true, TValueKind::ExpandString, "%USERPROFILE%\\Documents", "c:\\"},
        {"expandable but plain", true, TValueKind::ExpandString, "C:\\Program Files",
         "C:\\Program Files"},
        {"value missing", true, TValueKind::String, nullptr, "c:\\"},
        {"empty value", true, TValueKind::String, "", "c:\\"},
        {"key absent", false, TValueKind::String, nullptr, "keep"},
    };
    for (const TFolderLookUp& lookUp : FolderLookUps) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(lookUp.name) + ": " + c.name);
            normal.DeleteKey(lookUp.root, lookUp.keyPath);
            if (c.key) normal.CreateKey(lookUp.root, lookUp.keyPath);
            if (c.value)
                normal.SetValue(lookUp.root, lookUp.keyPath, lookUp.value, {c.kind, c.value});
            for (const char* start : {"", "earlier"}) {
                std::string result = start;
                lookUp.lookUp(Env(), result);
                EXPECT_EQ(result, std::string(c.expected) == "keep" ? start : c.expected);
            }
            ExpectAllReleased();
        }
    }
}

TEST_F(LocateTest, FolderKeyThatCannotBeOpenedLeavesTheResult) {
    for (const TFolderLookUp& lookUp : FolderLookUps) {
        SCOPED_TRACE(lookUp.name);
        normal.SetString(lookUp.root, lookUp.keyPath, lookUp.value, "C:\\Program Files");
        normal.locked = [&](TRootKey root, const std::string& path) {
            return root == lookUp.root && path == lookUp.keyPath;
        };
        std::string result;
        lookUp.lookUp(Env(), result);
        EXPECT_EQ(result, "");
        normal.locked = nullptr;
        lookUp.lookUp(Env(), result);
        EXPECT_EQ(result, "C:\\Program Files");
    }
}

TEST_F(LocateTest, NonStringFolderValueRaises) {
    for (const TFolderLookUp& lookUp : FolderLookUps) {
        SCOPED_TRACE(lookUp.name);
        normal.SetDWord(lookUp.root, lookUp.keyPath, lookUp.value, 7);
        std::string result = "earlier";
        EXPECT_TRUE(RaisesStoreError([&] { lookUp.lookUp(Env(), result); },
                                     "Invalid data type for '" + std::string(lookUp.value) + "'"));
        EXPECT_EQ(result, "earlier");
        ExpectAllReleased();
    }
}

} // namespace
