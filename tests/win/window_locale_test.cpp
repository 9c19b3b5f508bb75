// The summary line under a French locale: this test program runs with
// LC_ALL=fr_FR.UTF-8, so its date holds a month name beyond ASCII, its numbers a
// no-break space between the thousands, and its words are French.
#include "WindowFixture.h"

namespace {

using WindowFrenchTest = WindowTest;

TEST_F(WindowFrenchTest, SummaryWithAFrenchMonthIsShownMeasuredAndPainted) {
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultLangID()), LANG_FRENCH)
        << "the test program runs under a French locale";
    TTempDir dir;
    const std::wstring file = dir.MakeWideFile(L"", L"r\u00e9sum\u00e9.mdb", 1153434);
    const SYSTEMTIME written = {2023, 12, 0, 15, 14, 37, 0, 0};
    SetLastWriteLocal(file, written);
    SetWideSz(HKEY_CURRENT_USER, kSettingsKey, L"CurrentDataBase", file);

    TVessarin& w = Open();
    const std::wstring expected =
        ExpectedSummary(written, L"Taille\u00a0:",
                        L"1" + UserThousandSeparator() + L"126" + UserDecimalSeparator() + L"4 Ko");
    EXPECT_NE(expected.find(L"d\u00e9cembre"), std::wstring::npos) << Utf8Of(expected);
    EXPECT_EQ(Utf8Of(UserThousandSeparator()), "\xc2\xa0") << "a no-break space";
    EXPECT_EQ(w.lblFileDateTime.Caption(), Utf8Of(expected)) << "in the process code page, UTF-8";
    ExpectLabelShows(w.lblFileDateTime, expected);
}

} // namespace
