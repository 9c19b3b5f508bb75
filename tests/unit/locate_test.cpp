#include "Locate.h"
#include "MemoryStore.h"
#include "StoreErrors.h"
#include "Unicode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const TRootKey HKLM = TRootKey::LocalMachine;
const TRootKey HKCU = TRootKey::CurrentUser;
const wchar_t AppPaths[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MSACCESS.EXE";
const wchar_t CurrentVersion[] = L"Software\\Microsoft\\Windows\\CurrentVersion";
const wchar_t ShellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const wchar_t Access[] = L"C:\\Program Files\\Microsoft Office\\Office16\\MSACCESS.EXE";
const wchar_t Access64[] = L"C:\\Program Files\\Microsoft Office\\root\\Office16\\MSACCESS.EXE";

// The registry's normal view, its 64-bit view, and the files and folders that exist.
class LocateTest : public ::testing::Test {
  protected:
    TLocateEnv Env(bool with64 = true) {
        return TLocateEnv{MemoryStoreFactory(normal),
                          with64 ? MemoryStoreFactory(view64) : TKeyStoreFactory{},
                          [this](const TPath& p) { return files.count(p.Units()) != 0; },
                          [this](const TPath& p) { return folders.count(p.Units()) != 0; }};
    }
    void ExpectAllReleased() {
        EXPECT_EQ(normal.liveStores + view64.liveStores, 0);
        EXPECT_EQ(normal.openKeys + view64.openKeys, 0);
    }

    TMemoryRegistry normal;
    TMemoryRegistry view64;
    std::set<std::wstring> files{Access, Access64};
    std::set<std::wstring> folders{L"C:\\Program Files", L"C:\\Users\\ann\\Documents"};
};

TEST_F(LocateTest, AccessExePathFromEitherView) {
    static const struct {
        const wchar_t* name;
        const wchar_t* normalValue; // nullptr: no App Paths key in that view
        const wchar_t* value64;
        const wchar_t* expected; // L"keep": the result is untouched
    } cases[] = {
        {L"names an existing file", Access, nullptr, Access},
        {L"names a missing file", L"C:\\Gone\\MSACCESS.EXE", nullptr, L"keep"},
        {L"quoted", L"\"C:\\Program Files\\Microsoft Office\\Office16\\MSACCESS.EXE\"", nullptr,
         L"keep"},
        {L"trailing blank is kept", L"C:\\Program Files\\Microsoft Office\\Office16\\MSACCESS.EXE ",
         nullptr, L"keep"},
        {L"absent", nullptr, nullptr, L"keep"},
        {L"default value missing", L"", nullptr, L"keep"},
        {L"only in the 64-bit view", nullptr, Access64, Access64},
        {L"normal view wins", Access, Access64, Access},
        {L"normal view names a missing file", L"C:\\Gone\\MSACCESS.EXE", Access64, Access64},
        {L"64-bit view names a missing file", nullptr, L"C:\\Gone\\MSACCESS.EXE", L"keep"},
        {L"64-bit view quoted", nullptr,
         L"\"C:\\Program Files\\Microsoft Office\\root\\Office16\\MSACCESS.EXE\"", L"keep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        normal.DeleteKey(HKLM, AppPaths);
        view64.DeleteKey(HKLM, AppPaths);
        if (c.normalValue) {
            normal.CreateKey(HKLM, AppPaths);
            if (*c.normalValue) normal.SetString(HKLM, AppPaths, L"", c.normalValue);
        }
        if (c.value64) view64.SetString(HKLM, AppPaths, L"", c.value64);
        for (const wchar_t* start : {L"", L"earlier"}) {
            TPath result{std::wstring(start)};
            GetAccessExePath(Env(), result);
            EXPECT_EQ(result.Units(), std::wstring(c.expected) == L"keep" ? start : c.expected);
        }
        ExpectAllReleased();
    }
}

TEST_F(LocateTest, AccessExePathWithoutA64BitViewReadsOneView) {
    view64.SetString(HKLM, AppPaths, L"", Access64);
    TPath result;
    GetAccessExePath(Env(false), result);
    EXPECT_EQ(result.Units(), L"");
}

TEST_F(LocateTest, AccessExePathExpandableStringAsStored) {
    normal.SetValue(HKLM, AppPaths, L"", {TValueKind::ExpandString, Access});
    TPath result;
    GetAccessExePath(Env(), result);
    EXPECT_EQ(result.Units(), Access);
}

TEST_F(LocateTest, NonStringAccessPathRaisesAndIsNotLookedUpFurther) {
    normal.SetDWord(HKLM, AppPaths, L"", 1);
    view64.SetString(HKLM, AppPaths, L"", Access64);
    TPath result(L"earlier");
    EXPECT_TRUE(
        RaisesStoreError([&] { GetAccessExePath(Env(), result); }, "Invalid data type for ''"));
    EXPECT_EQ(result.Units(), L"earlier");
    ExpectAllReleased();
}

// GetProgramFilesFolder and GetPersonalFolder share one table.
struct TFolderLookUp {
    const wchar_t* name;
    TRootKey root;
    const wchar_t* keyPath;
    const wchar_t* value;
    void (*lookUp)(const TLocateEnv&, TPath&);
};
const TFolderLookUp FolderLookUps[] = {
    {L"ProgramFilesDir", HKLM, CurrentVersion, L"ProgramFilesDir", GetProgramFilesFolder},
    {L"Personal", HKCU, ShellFolders, L"Personal", GetPersonalFolder},
};

TEST_F(LocateTest, FoldersFromTheirValuesOrCDrive) {
    static const struct {
        const wchar_t* name;
        bool key;
        TValueKind kind;
        const wchar_t* value;    // nullptr: no such value in the key
        const wchar_t* expected; // L"keep": the result is untouched
    } cases[] = {
        {L"existing folder", true, TValueKind::String, L"C:\\Program Files", L"C:\\Program Files"},
        {L"existing folder, other one", true, TValueKind::String, L"C:\\Users\\ann\\Documents",
         L"C:\\Users\\ann\\Documents"},
        {L"deleted folder", true, TValueKind::String, L"C:\\Users\\gone", L"c:\\"},
        {L"backslash not added or removed", true, TValueKind::String, L"C:\\Program Files\\",
         L"c:\\"},
        {L"not expanded", true, TValueKind::ExpandString, L"%USERPROFILE%\\Documents", L"c:\\"},
        {L"expandable but plain", true, TValueKind::ExpandString, L"C:\\Program Files",
         L"C:\\Program Files"},
        {L"value missing", true, TValueKind::String, nullptr, L"c:\\"},
        {L"empty value", true, TValueKind::String, L"", L"c:\\"},
        {L"key absent", false, TValueKind::String, nullptr, L"keep"},
    };
    for (const TFolderLookUp& lookUp : FolderLookUps) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::wstring(lookUp.name) + L": " + c.name);
            normal.DeleteKey(lookUp.root, lookUp.keyPath);
            if (c.key) normal.CreateKey(lookUp.root, lookUp.keyPath);
            if (c.value)
                normal.SetValue(lookUp.root, lookUp.keyPath, lookUp.value, {c.kind, c.value});
            for (const wchar_t* start : {L"", L"earlier"}) {
                TPath result{std::wstring(start)};
                lookUp.lookUp(Env(), result);
                EXPECT_EQ(result.Units(), std::wstring(c.expected) == L"keep" ? start : c.expected);
            }
            ExpectAllReleased();
        }
    }
}

TEST_F(LocateTest, FolderKeyThatCannotBeOpenedLeavesTheResult) {
    for (const TFolderLookUp& lookUp : FolderLookUps) {
        SCOPED_TRACE(lookUp.name);
        normal.SetString(lookUp.root, lookUp.keyPath, lookUp.value, L"C:\\Program Files");
        normal.locked = [&](TRootKey root, const std::wstring& path) {
            return root == lookUp.root && path == lookUp.keyPath;
        };
        TPath result;
        lookUp.lookUp(Env(), result);
        EXPECT_EQ(result.Units(), L"");
        normal.locked = nullptr;
        lookUp.lookUp(Env(), result);
        EXPECT_EQ(result.Units(), L"C:\\Program Files");
    }
}

TEST_F(LocateTest, NonStringFolderValueRaises) {
    for (const TFolderLookUp& lookUp : FolderLookUps) {
        SCOPED_TRACE(lookUp.name);
        normal.SetDWord(lookUp.root, lookUp.keyPath, lookUp.value, 7);
        TPath result(L"earlier");
        EXPECT_TRUE(RaisesStoreError([&] { lookUp.lookUp(Env(), result); },
                                     "Invalid data type for '" + Utf8(lookUp.value) + "'"));
        EXPECT_EQ(result.Units(), L"earlier");
        ExpectAllReleased();
    }
}

} // namespace
