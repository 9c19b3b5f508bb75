// The real program under a language other than English: this test program runs under
// that language's locale, which the program it starts takes over, and
// QUILLORA_TEST_LANGUAGE names the table the program must show. Its window speaks the
// language; Microsoft Access (a stand-in) gets the same switches, and the same values
// are stored, as under English.
#include "Driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Control.h"
#include "ControlIds.h"
#include "LayerTexts.h"
#include "RawRegistry.h"
#include "Resources.h"
#include "Text.h"
#include "TextIds.h"

using namespace e2e;

namespace {

// A window's text across processes, in UTF-8.
std::string WideTextOf(HWND hwnd) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return Utf8Of(text);
}

class LanguageRun : public ::testing::Test {
  protected:
    void SetUp() override {
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", access_.Path());
        exe_ = LoadLibraryExA(QuilloraExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(exe_, nullptr);
    }
    void TearDown() override {
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        if (exe_) FreeLibrary(exe_);
    }
    // A text of the program's table for the run's language.
    std::string Expected(unsigned id) const {
        return Utf8Of(TableString(exe_, id, TestLanguage()));
    }

    HMODULE exe_ = nullptr;
    TFakeAccess access_;
    TTempFolder data_;
};

TEST_F(LanguageRun, WindowInTheLanguageStartsAccessWithTheSameSwitchesAndStoresTheSameValues) {
    ASSERT_NE(Expected(IDS_CLOSE), Utf8Of(TableString(exe_, IDS_CLOSE, kFallbackLanguage)))
        << "the run's language must not be English";
    const std::string dataBase = data_.AddFile("Bestellungen.mdb", "not really a database");
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase", dataBase);
    {
        TQuilloraProcess program("");
        HWND window = program.WaitForWindow();
        ASSERT_NE(window, nullptr);
        TMessageBoxWatcher boxes(program.ProcessId());
        static const struct {
            int id;
            unsigned text;
        } cases[] = {
            {idCmdClose, IDS_CLOSE},
            {idCmdRun, IDS_OPEN_DATABASE},
            {idCmdRunAccess, IDS_RUN_ACCESS},
            {idChkRunAsRunTime, IDS_RUN_TIME},
            {idChkExclusive, IDS_EXCLUSIVE},
            {idCmdBrowseAfterAccess, IDS_BROWSE_ACCESS},
            {idCmdBrowseAfterDBFile, IDS_BROWSE_DATABASE},
        };
        for (const auto& c : cases)
            EXPECT_EQ(WideTextOf(program.Control(c.id)), Expected(c.text)) << c.id;
        // Each field's label stands just before it.
        EXPECT_EQ(WideTextOf(GetWindow(program.Control(idTxtAccessPath), GW_HWNDPREV)),
                  Expected(IDS_ACCESS_PATH_LABEL));
        EXPECT_EQ(WideTextOf(GetWindow(program.Control(idCboDataBasePath), GW_HWNDPREV)),
                  Expected(IDS_DATABASE_PATH_LABEL));
        EXPECT_EQ(WideTextOf(window), "Quillora");

        // Mirrored where the language reads from right to left: the browse buttons left of
        // their boxes, Open database leftmost in the row of buttons.
        const bool mirrored = Expected(IDS_LAYER_LAYOUT) == "RTL";
        auto screen = [&](int id) {
            RECT r;
            GetWindowRect(program.Control(id), &r);
            return r;
        };
        EXPECT_EQ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0, mirrored);
        EXPECT_EQ(screen(idCmdBrowseAfterAccess).right <= screen(idTxtAccessPath).left, mirrored);
        EXPECT_EQ(screen(idCmdBrowseAfterDBFile).right <= screen(idCboDataBasePath).left, mirrored);
        EXPECT_EQ(screen(idCmdRun).left < screen(idCmdClose).left, mirrored);

        Click(program.Control(idChkRunAsRunTime));
        // The exclusive switch by its shortcut, in the language's form ("(&E)" in Japanese).
        const wchar_t letter = TControl::AcceleratorOf(Utf16(Expected(IDS_EXCLUSIVE)));
        ASSERT_NE(letter, 0);
        PostMessageW(program.Control(idCboDataBasePath), WM_SYSCHAR, letter, 1 | (1 << 29));
        ASSERT_TRUE(WaitUntil([&] { return IsChecked(program.Control(idChkExclusive)); }, 5000));
        ASSERT_TRUE(IsEnabled(program.Control(idCmdRun)));
        Click(program.Control(idCmdRun));

        auto line = access_.WaitForCommandLine();
        ASSERT_TRUE(line.has_value()) << "Access was not started";
        EXPECT_EQ(*line, "\"" + access_.Path() + "\" \"" + dataBase + "\" /runtime /excl");
        EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath"), access_.Path());
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase"), dataBase);
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsRunTime"), "1");
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsExclusive"), "1");
    EXPECT_EQ(NewestRecent(), dataBase);
}

} // namespace
