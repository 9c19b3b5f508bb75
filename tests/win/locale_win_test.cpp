// Changes the user's number, date and time forms for a moment; the program runs
// alone, because every other program of the Wine session would see them.
#include "Captions.h"
#include "FileInfo.h"
#include "Locale.h"
#include "Text.h"
#include "WindowsFacts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string UserLocaleInfo(LCTYPE type) {
    char text[128] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text);
    return text;
}

// A continental locale: "." groups thousands, "," marks the decimal; the date and
// time forms are set too, so that the whole summary line is known exactly.
class ContinentalLocaleTest : public ::testing::Test {
  protected:
    static constexpr LCTYPE Types[] = {LOCALE_STHOUSAND, LOCALE_SDECIMAL, LOCALE_SLONGDATE,
                                       LOCALE_STIMEFORMAT};
    void SetUp() override {
        for (LCTYPE type : Types)
            saved_.push_back(UserLocaleInfo(type));
        ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, "."));
        ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ","));
        ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLONGDATE, "yyyy-MM-dd"));
        ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, "HH:mm:ss"));

        char temp[MAX_PATH];
        ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
        path_ =
            std::string(temp) + "quillora-locale-" + std::to_string(GetCurrentProcessId()) + ".mdb";
    }
    void TearDown() override {
        DeleteFileA(path_.c_str());
        for (size_t i = 0; i < saved_.size(); ++i) {
            SetLocaleInfoA(LOCALE_USER_DEFAULT, Types[i], saved_[i].c_str());
            EXPECT_EQ(UserLocaleInfo(Types[i]), saved_[i]);
        }
    }

    std::vector<std::string> saved_;
    std::string path_;
};

TEST_F(ContinentalLocaleTest, SeparatorsAndFormsComeFromTheUsersLocale) {
    const TNumberSeparators s = UserNumberSeparators();
    EXPECT_EQ(s.thousand, ".");
    EXPECT_EQ(s.decimal, ",");

    HANDLE file = CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end;
    end.QuadPart = 1153434;
    SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    SYSTEMTIME local = {2023, 1, 0, 15, 14, 37, 0, 0}, utc;
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
    FILETIME time;
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &time));
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
    CloseHandle(file);

    const TFileFacts facts = QueryFileFacts(TPath(Utf16(path_)));
    EXPECT_EQ(GetFileSizeText(facts.size), "1.126,4 kb");
    EXPECT_EQ(FileSummary(facts), "2023-01-15\t  14:37            Size: 1.126,4 kb");
}

} // namespace
