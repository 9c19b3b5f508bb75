// The look-ups of Access and the default folders against the prefix's registry, with
// a stand-in file and folder. The shared values they change are put back afterwards.
#include "FileInfo.h"
#include "Locate.h"
#include "RawRegistry.h"
#include "Registry.h"
#include "WindowsFacts.h"
#include "StoreErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const char AppPaths[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MSACCESS.EXE";
const char CurrentVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";
const char ShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

const char View32[] = "Software\\Corvenna\\QuilloraTest\\View32";

// Wine shares App Paths between the 32-bit and the 64-bit view, which Windows keeps
// apart. The program's own view is stood in for by a test key under the current
// user, below which every path is looked up; the 64-bit view is the prefix's own.
class TStandInView : public TRegistry {
  public:
    void SetRootKey(TRootKey) override { TRegistry::SetRootKey(TRootKey::CurrentUser); }
    bool OpenKey(const std::wstring& path, bool canCreate) override {
        return TRegistry::OpenKey(Below(path), canCreate);
    }
    bool OpenKeyReadOnly(const std::wstring& path) override {
        return TRegistry::OpenKeyReadOnly(Below(path));
    }
    bool CreateKey(const std::wstring& path) override { return TRegistry::CreateKey(Below(path)); }

  private:
    static std::wstring Below(const std::wstring& path) { return Utf16Of(View32) + L"\\" + path; }
};

std::string TempFolder() {
    char path[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, path);
    return std::string(path, length);
}

class LocateRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DeleteTree(HKEY_CURRENT_USER, View32);
        for (const std::string& path : {standIn, standIn2}) {
            HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            CloseHandle(file);
        }
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr) ||
                    GetLastError() == ERROR_ALREADY_EXISTS);
        ASSERT_TRUE(FileExists(Path(standIn)));
        ASSERT_FALSE(FileExists(Path(missing)));
        ASSERT_FALSE(DirectoryExists(Path(gone)));
    }
    void TearDown() override {
        DeleteFileA(standIn.c_str());
        DeleteFileA(standIn2.c_str());
        RemoveDirectoryA(folder.c_str());
        DeleteTree(HKEY_CURRENT_USER, View32);
    }

    static TPath Path(const std::string& utf8) { return TPath(Utf16Of(utf8)); }
    static std::string Shown(const TPath& path) { return Utf8Of(path.Units()); }

    // The 32-bit program's sight: its own view, then the 64-bit one.
    static TLocateEnv Env32() {
        return TLocateEnv{
            []() -> std::unique_ptr<TKeyStore> { return std::make_unique<TStandInView>(); },
            RegistryStore(KEY_WOW64_64KEY), FileExists, DirectoryExists};
    }
    std::string Expand(const char* text) const {
        std::string s = text;
        if (s == "$FILE") return standIn;
        if (s == "$FILE2") return standIn2;
        if (s == "\"$FILE\"") return "\"" + standIn + "\"";
        if (s == "$MISSING") return missing;
        if (s == "$FOLDER") return folder;
        if (s == "$GONE") return gone;
        return s;
    }

    const std::string standIn = TempFolder() + "quillora-msaccess-stand-in.exe";
    const std::string standIn2 = TempFolder() + "quillora-msaccess-stand-in-64.exe";
    const std::string missing = TempFolder() + "quillora-no-such-msaccess.exe";
    const std::string folder = TempFolder() + "quillora-stand-in-folder";
    const std::string gone = TempFolder() + "quillora-deleted-folder";
    TValueGuard appPaths64{HKEY_LOCAL_MACHINE, AppPaths, "", KEY_WOW64_64KEY};
    TValueGuard programFiles{HKEY_LOCAL_MACHINE, CurrentVersion, "ProgramFilesDir"};
    TValueGuard personal{HKEY_CURRENT_USER, ShellFolders, "Personal"};
};

TEST_F(LocateRegistryTest, AccessExePathFromTheProgramsViewThenThe64BitView) {
    static const struct {
        const char* name;
        const char* value32; // nullptr: no App Paths key in that view
        const char* value64;
        const char* expected; // "keep": untouched
    } cases[] = {
        {"names an existing file", "$FILE", nullptr, "$FILE"},
        {"names a missing file", "$MISSING", nullptr, "keep"},
        {"quoted", "\"$FILE\"", nullptr, "keep"},
        {"absent", nullptr, nullptr, "keep"},
        {"only in the 64-bit view", nullptr, "$FILE2", "$FILE2"},
        {"program's view first", "$FILE", "$FILE2", "$FILE"},
        {"program's view names a missing file", "$MISSING", "$FILE2", "$FILE2"},
        {"program's view quoted", "\"$FILE\"", "$FILE2", "$FILE2"},
        {"64-bit view quoted", nullptr, "\"$FILE2\"", "keep"},
        {"64-bit view names a missing file", "$MISSING", "$MISSING", "keep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteTree(HKEY_CURRENT_USER, View32);
        DeleteTree(HKEY_LOCAL_MACHINE, AppPaths, KEY_WOW64_64KEY);
        if (c.value32)
            SetSz(HKEY_CURRENT_USER, std::string(View32) + "\\" + AppPaths, "", Expand(c.value32));
        if (c.value64) SetSz(HKEY_LOCAL_MACHINE, AppPaths, "", Expand(c.value64), KEY_WOW64_64KEY);
        for (const char* start : {"", "earlier"}) {
            TPath result = Path(start);
            GetAccessExePath(Env32(), result);
            EXPECT_EQ(Shown(result),
                      std::string(c.expected) == "keep" ? start : Expand(c.expected));
        }
    }
}

TEST_F(LocateRegistryTest, WindowsEnvironmentFindsTheRegisteredAccess) {
    SetSz(HKEY_LOCAL_MACHINE, AppPaths, "", standIn, KEY_WOW64_64KEY);
    TPath result;
    GetAccessExePath(WindowsLocateEnv(), result);
    EXPECT_EQ(Shown(result), standIn);
    DeleteTree(HKEY_LOCAL_MACHINE, AppPaths, KEY_WOW64_64KEY);
    GetAccessExePath(WindowsLocateEnv(), result);
    EXPECT_EQ(Shown(result), standIn) << "an absent entry changed the result";
}

TEST_F(LocateRegistryTest, FoldersFromTheirValuesOrCDrive) {
    static const struct {
        const char* name;
        DWORD type; // 0: the value is deleted
        const char* value;
        const char* expected;
    } cases[] = {
        {"existing folder", REG_SZ, "$FOLDER", "$FOLDER"},
        {"deleted folder", REG_SZ, "$GONE", "c:\\"},
        {"value missing", 0, "", "c:\\"},
        {"environment reference not expanded", REG_EXPAND_SZ, "%USERPROFILE%", "c:\\"},
    };
    static const struct {
        const char* name;
        HKEY root;
        const char* keyPath;
        const char* value;
        void (*lookUp)(const TLocateEnv&, TPath&);
    } lookUps[] = {
        {"ProgramFilesDir", HKEY_LOCAL_MACHINE, CurrentVersion, "ProgramFilesDir",
         GetProgramFilesFolder},
        {"Personal", HKEY_CURRENT_USER, ShellFolders, "Personal", GetPersonalFolder},
    };
    for (const auto& l : lookUps) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(l.name) + ": " + c.name);
            if (c.type) {
                SetSz(l.root, l.keyPath, l.value, Expand(c.value), 0, c.type);
            } else {
                DeleteRawValue(l.root, l.keyPath, l.value);
            }
            TPath result;
            l.lookUp(WindowsLocateEnv(), result);
            EXPECT_EQ(Shown(result), Expand(c.expected));
        }
    }
}

TEST_F(LocateRegistryTest, DwordValueRaises) {
    SetDword(HKEY_LOCAL_MACHINE, CurrentVersion, "ProgramFilesDir", 1);
    TPath result;
    EXPECT_TRUE(RaisesStoreError([&] { GetProgramFilesFolder(WindowsLocateEnv(), result); },
                                 "Invalid data type for 'ProgramFilesDir'"));
    EXPECT_TRUE(result.Empty());
}

} // namespace
