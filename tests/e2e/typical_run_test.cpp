// The typical run through the real program: a stored Access path, a database typed
// into the box, run-time ticked, Enter; Microsoft Access (a stand-in) receives the
// quoted path and the switch, the choices are stored and come back at the next start.
#include "Driver.h"

#include "ControlIds.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

const std::optional<DWORD> kExitedWithZero = 0;

class TypicalRun : public ::testing::Test {
  protected:
    void SetUp() override {
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", access_.Path());
    }
    void TearDown() override { DeleteTree(HKEY_CURRENT_USER, kSettingsKey); }

    // The edit field inside the database box, where the user types.
    static HWND DataBaseEdit(const TQuilloraProcess& program) {
        return FindWindowExA(program.Control(idCboDataBasePath), nullptr, "Edit", nullptr);
    }
    // An entry of the box's list, in UTF-8. Asked for in UTF-16: across processes Wine
    // hands the ANSI request's text back in UTF-16 as well.
    static std::string ListItem(HWND box, int index) {
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0,
                                 SMTO_ABORTIFHUNG, 10000, &length) ||
            length == static_cast<DWORD_PTR>(CB_ERR))
            return "<none>";
        std::wstring text(length + 1, L'\0');
        DWORD_PTR copied = 0;
        SendMessageTimeoutW(box, CB_GETLBTEXT, static_cast<WPARAM>(index),
                            reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 10000,
                            &copied);
        text.resize(copied < length ? copied : length);
        return Utf8Of(text);
    }
    static int Count(HWND box, UINT message) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(box, message, 0, 0, SMTO_ABORTIFHUNG, 10000, &result);
        return static_cast<int>(static_cast<LRESULT>(result));
    }

    TFakeAccess access_;
    TTempFolder data_;
};

TEST_F(TypicalRun, TypedDatabaseWithRunTimeAndEnterStartsAccessAndIsRememberedNextTime) {
    std::string dataBase = data_.AddFile("orders 2024.mdb", "not really a database");
    {
        TQuilloraProcess program("");
        HWND window = program.WaitForWindow();
        ASSERT_NE(window, nullptr);
        TMessageBoxWatcher boxes(program.ProcessId());
        HWND box = program.Control(idCboDataBasePath);
        HWND edit = DataBaseEdit(program);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(Text(program.Control(idTxtAccessPath)), access_.Path());
        EXPECT_FALSE(IsEnabled(program.Control(idCmdRun)));

        // Typed as the user does: the box reports each key and the button comes on.
        TypeChars(edit, dataBase);
        ASSERT_TRUE(WaitUntil([&] { return Text(box) == dataBase; }, 10000)) << Text(box);
        EXPECT_TRUE(WaitUntil([&] { return IsEnabled(program.Control(idCmdRun)); }, 5000));

        HWND runTime = program.Control(idChkRunAsRunTime);
        PressKey(program.Focused() ? program.Focused() : edit, 'R', kAlt);
        ASSERT_TRUE(WaitUntil([&] { return IsChecked(runTime); }, 5000));
        EXPECT_FALSE(IsChecked(program.Control(idChkExclusive)));

        HWND focus = program.Focused();
        PressKey(focus ? focus : window, VK_RETURN);

        auto line = access_.WaitForCommandLine();
        ASSERT_TRUE(line.has_value()) << "Access was not started";
        EXPECT_EQ(*line, "\"" + access_.Path() + "\" \"" + dataBase + "\" /runtime");
        EXPECT_EQ(program.WaitForExit(), kExitedWithZero);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath"), access_.Path());
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase"), dataBase);
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsRunTime"), "1");
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsExclusive"), "0");
    EXPECT_EQ(NewestRecent(), dataBase);

    // The next start shows the same choices, the database first in its list.
    TQuilloraProcess next("");
    HWND window = next.WaitForWindow();
    ASSERT_NE(window, nullptr);
    HWND box = next.Control(idCboDataBasePath);
    EXPECT_EQ(Text(next.Control(idTxtAccessPath)), access_.Path());
    EXPECT_EQ(Text(box), dataBase);
    EXPECT_EQ(Count(box, CB_GETCOUNT), 1);
    EXPECT_EQ(ListItem(box, 0), dataBase);
    EXPECT_EQ(Count(box, CB_GETCURSEL), 0);
    EXPECT_TRUE(IsChecked(next.Control(idChkRunAsRunTime)));
    EXPECT_FALSE(IsChecked(next.Control(idChkExclusive)));
    EXPECT_TRUE(IsEnabled(next.Control(idCmdRun)));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(next.WaitForExit(), kExitedWithZero);
}

TEST_F(TypicalRun, RunAccessStartsAccessAloneEvenWhenTheDatabaseIsMissing) {
    std::string missing = data_.Path() + "\\gone.mdb";
    TQuilloraProcess program("");
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    TMessageBoxWatcher boxes(program.ProcessId());
    HWND box = program.Control(idCboDataBasePath);
    HWND edit = DataBaseEdit(program);
    ASSERT_NE(edit, nullptr);
    TypeChars(edit, missing);
    ASSERT_TRUE(WaitUntil([&] { return Text(box) == missing; }, 10000)) << Text(box);
    ASSERT_TRUE(IsEnabled(program.Control(idCmdRun)));

    // Enter comes first and must do nothing: its check that the files exist answers
    // within moments for these local files, and finds the database missing. Had it
    // started Access, the window would be gone and the record would carry the database.
    // While the check waits, Run Access takes no click, so the click comes after it.
    PressKey(edit, VK_RETURN);
    EXPECT_FALSE(WaitUntil([&] { return access_.CommandLine().has_value(); }, 2000));
    ASSERT_TRUE(program.Running());
    Click(program.Control(idCmdRunAccess));

    auto line = access_.WaitForCommandLine();
    ASSERT_TRUE(line.has_value()) << "Access was not started";
    EXPECT_EQ(*line, "\"" + access_.Path() + "\"") << "no parameters";
    EXPECT_EQ(program.WaitForExit(), kExitedWithZero);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase"), missing);
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsRunTime"), "0");
    EXPECT_EQ(NewestRecent(), missing);
}

} // namespace
