// The window under a Western code page (1252) with the Japanese table, as on a Windows
// before version 1903 whose system code page is a Western one while the user reads
// Japanese: this program's manifest leaves the UTF-8 code page out, and it runs with the
// character set of a German locale and the messages of a Japanese one. Every text that a
// person sees shows its letters, none of them turned into "?".
#include "WindowFixture.h"

#include <commctrl.h>

#include "Resources.h"
#include "Text.h"
#include "TextIds.h"

namespace {

std::wstring Japanese(unsigned id) {
    return TableString(GetModuleHandleW(nullptr), id, MAKELANGID(LANG_JAPANESE, SUBLANG_NEUTRAL));
}

class WindowAnsiTest : public WindowTest {};

TEST_F(WindowAnsiTest, JapaneseShowsWholeUnderAWesternCodePage) {
    ASSERT_EQ(GetACP(), 1252u);
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_JAPANESE);
    ASSERT_FALSE(Japanese(IDS_CLOSE).empty());
    TVessarin& w = Open();
    const std::pair<TWinControl*, unsigned> cases[] = {
        {&w.Label1, IDS_ACCESS_PATH_LABEL}, {&w.Label2, IDS_DATABASE_PATH_LABEL},
        {&w.cmdClose, IDS_CLOSE},           {&w.cmdRun, IDS_OPEN_DATABASE},
        {&w.cmdRunAccess, IDS_RUN_ACCESS},  {&w.chkRunAsRunTime, IDS_RUN_TIME},
        {&w.chkExclusive, IDS_EXCLUSIVE},   {&w.cmdBrowseAfterAccess, IDS_BROWSE_ACCESS},
        {&w.lblFileDateTime, IDS_NO_FILE},
    };
    for (const auto& [control, id] : cases) {
        SCOPED_TRACE(control->Name());
        EXPECT_EQ(WideWindowText(control->Handle()), Japanese(id));
        EXPECT_EQ(WideWindowText(control->Handle()).find(L'?'), std::wstring::npos);
    }
    // The hints.
    HWND tips = w.HintWindow();
    ASSERT_GT(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 0);
    wchar_t hint[512] = L"";
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.lpszText = hint;
    SendMessageW(tips, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(std::wstring(hint), Japanese(IDS_BROWSE_DATABASE));

    // A message box, with the dropped file's name.
    TTempDir dir;
    const std::string text = dir.MakeFile("caf\xc3\xa9.txt", 1);
    SendMessageA(w.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({Utf16Of(text)})), 0);
    Pump();
    const auto seen = watcher_->Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, Utf8(Japanese(IDS_WRONG_EXTENSION)));
    EXPECT_EQ(seen[0].text, Utf8(Japanese(IDS_ONLY_MDB_FILES)) + "\r\rcaf\xc3\xa9.txt");
}

} // namespace
