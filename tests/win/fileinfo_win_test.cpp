#include "WindowFixture.h"
#include "Captions.h"
#include "FileInfo.h"
#include "Locale.h"
#include "WindowsFacts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A path of this test, given in UTF-8.
TPath P(const std::string& utf8) {
    return TPath(Utf16Of(utf8));
}

// What one query of the file system tells of it.
TFileFacts Facts(const std::string& utf8) {
    return QueryFileFacts(P(utf8));
}

// A fresh folder under the temp folder per test, removed with all it holds.
class FileInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
        folder_ = std::string(temp) + "quillora-fileinfo-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
        ASSERT_TRUE(DirectoryExists(P(folder_))) << folder_;
    }
    void TearDown() override {
        for (const auto& file : files_) {
            SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(file.c_str());
        }
        RemoveDirectoryA(folder_.c_str());
    }

    // A file of the given size (sparse beyond what is written) and attributes.
    std::string MakeFile(const std::string& name, uint64_t size,
                         DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
        const std::string path = folder_ + "\\" + name;
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
        if (file == INVALID_HANDLE_VALUE) return path;
        files_.push_back(path);
        LARGE_INTEGER end;
        end.QuadPart = static_cast<LONGLONG>(size);
        EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
        EXPECT_TRUE(SetEndOfFile(file));
        CloseHandle(file);
        SetFileAttributesA(path.c_str(), attributes);
        return path;
    }

    std::string folder_;
    std::vector<std::string> files_;
};

// Sunday 15 January 2023, 14:37:00 local time: no daylight-saving doubt in winter.
SYSTEMTIME KnownLocalTime() {
    SYSTEMTIME t = {};
    t.wYear = 2023;
    t.wMonth = 1;
    t.wDay = 15;
    t.wDayOfWeek = 0;
    t.wHour = 14;
    t.wMinute = 37;
    return t;
}

TEST_F(FileInfoTest, SummaryOfAnExistingFileHasDateTimeAndSize) {
    const std::string path = MakeFile("orders.mdb", 1153434);
    const SYSTEMTIME when = KnownLocalTime();
    SetLastWriteLocal(Utf16Of(path), when);

    SYSTEMTIME local;
    ASSERT_TRUE(LastWriteLocal(Facts(path), local));
    EXPECT_EQ(local.wYear, 2023);
    EXPECT_EQ(local.wMonth, 1);
    EXPECT_EQ(local.wDay, 15);
    EXPECT_EQ(local.wHour, 14);
    EXPECT_EQ(local.wMinute, 37);

    const std::string date = LongDateText(when);
    const std::string time = ShortTimeText(when);
    EXPECT_NE(date.find("2023"), std::string::npos) << date;
    EXPECT_NE(date.find("15"), std::string::npos) << date;
    EXPECT_NE(time.find("37"), std::string::npos) << time;
    EXPECT_EQ(time.find("00", time.find("37") + 2), std::string::npos) << "no seconds: " << time;
    if (GetUserDefaultLCID() ==
        MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT)) {
        EXPECT_EQ(date, "Sunday, January 15, 2023");
        EXPECT_EQ(time, "2:37 PM");
    }

    const TNumberSeparators separators = UserNumberSeparators();
    const std::string size = "1" + separators.thousand + "126" + separators.decimal + "4 kb";
    EXPECT_EQ(GetFileSizeText(Facts(path).size), size);
    EXPECT_EQ(FileSummary(Facts(path)), date + "\t  " + time + "            Size: " + size);
}

TEST_F(FileInfoTest, NoFileForEmptyTextMissingPathOrFolder) {
    MakeFile("present.mdb", 10);
    for (const std::string& path :
         {std::string(), folder_ + "\\missing.mdb", folder_, folder_ + "\\", folder_ + "\\*.mdb"})
        EXPECT_EQ(FileSummary(Facts(path)), "No File") << path;
    // A device's name is asked of no file system.
    EXPECT_FALSE(Facts("NUL").Found());
    EXPECT_FALSE(Facts(folder_ + "\\com1.mdb").Found());
}

TEST_F(FileInfoTest, OneQueryFindsEveryKindOfEntry) {
    const std::string hidden =
        MakeFile("hidden.mdb", 500, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    EXPECT_TRUE(Facts(hidden).IsFile());
    EXPECT_EQ(Facts(hidden).size, 500u);
    EXPECT_EQ(GetFileSizeText(Facts(hidden).size), "500 byte");
    EXPECT_NE(FileSummary(Facts(hidden)), "No File");

    EXPECT_EQ(Facts(MakeFile("empty.mdb", 0)).size, 0u);
    EXPECT_TRUE(Facts(folder_).IsFolder());
    EXPECT_FALSE(Facts(folder_).IsFile());
    EXPECT_FALSE(Facts(folder_ + "\\missing.mdb").Found());
    EXPECT_FALSE(Facts("").Found());
}

TEST_F(FileInfoTest, FilesOfMoreThan4GiBShowTheirWholeSize) {
    // Sparse, so it takes no room on disk; its low 32 bits alone would be 512 bytes.
    const std::string big = MakeFile("big.mdb", (5ull << 30) + 512);
    ASSERT_EQ(Facts(big).size, (5ull << 30) + 512);
    const TNumberSeparators s = UserNumberSeparators();
    EXPECT_EQ(GetFileSizeText(Facts(big).size),
              "5" + s.thousand + "242" + s.thousand + "880" + s.decimal + "5 kb");
}

// The version line comes from a module's image, not from its file: no path is read.
TEST(VersionInformation, OwnVersionReadsBackWithoutRelease) {
    uint32_t ms = 0, ls = 0;
    ASSERT_TRUE(ReadModuleVersion(GetModuleHandleW(nullptr), ms, ls));
    EXPECT_EQ(ms, 0x00020000u);
    EXPECT_EQ(ls, 0x00030011u);
    EXPECT_EQ(GetVersionText(GetModuleHandleW(nullptr)), "Version 2.0 (build 17)");
    EXPECT_EQ(GetVersionText(GetModuleHandleW(L"kernel32.dll")).rfind("Version ", 0), 0u);
}

TEST(VersionInformation, NoVersionTextForAModuleWithoutVersionInformation) {
    HMODULE module = LoadLibraryExW(Utf16Of(e2e::WindowsPath(QUILLORA_NO_VERSION_DLL)).c_str(),
                                    nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    uint32_t ms = 1, ls = 1;
    EXPECT_FALSE(ReadModuleVersion(module, ms, ls));
    EXPECT_EQ(ms, 0u);
    EXPECT_EQ(ls, 0u);
    EXPECT_EQ(GetVersionText(module), "");
    FreeLibrary(module);
}

TEST(UserLocale, GivesSeparatorsDateAndTime) {
    const TNumberSeparators s = UserNumberSeparators();
    EXPECT_FALSE(s.decimal.empty());
    EXPECT_NE(s.thousand, s.decimal);
    const SYSTEMTIME t = KnownLocalTime();
    EXPECT_FALSE(LongDateText(t).empty());
    EXPECT_FALSE(ShortTimeText(t).empty());
}

} // namespace
