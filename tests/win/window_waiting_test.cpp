// The window while its look-ups of files wait: a file system that the test holds, as a
// file server that does not answer holds it, stands in for the real one. The window's
// thread goes on meanwhile; the file line ends up describing the box's text; a start
// waits for its checks and then starts with the values of its click, or not at all.
#include "WindowFixture.h"

#include "HeldFiles.h"

#include "Application.h"
#include "Driver.h"
#include "Resources.h"
#include "TextIds.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

class WindowWaitingTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        THeldFiles::Hold();
        holdsLookUps_ = true;
    }
    void TearDown() override {
        // Nothing stays held for the look-ups that the test left waiting, and none of
        // their threads outlives the test.
        THeldFiles::LetAll();
        WindowTest::TearDown();
        THeldFiles::EndThreads();
    }
    TVessarin& OpenHeld() { return Open(std::make_unique<TVessarin>(THeldFiles::Query)); }

    // Handles the window's messages until the condition holds; false when it does not
    // within the time.
    bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000) {
        const DWORD start = GetTickCount();
        while (!condition()) {
            if (GetTickCount() - start > timeoutMs) return false;
            Application.ProcessMessages();
            Sleep(5);
        }
        return true;
    }
    bool Answered(TVessarin& w) {
        return PumpUntil([&] { return w.LookUpsWaiting() == 0; });
    }
    // The database text changed as typing changes it.
    void Type(TVessarin& w, const std::wstring& text) {
        w.cboDataBasePath.SetText(text);
        w.cboDataBasePathChange();
    }
    std::wstring Line(TVessarin& w) { return Utf16Of(w.lblFileDateTime.Caption()); }
    static std::wstring LastAsked() {
        const auto asked = THeldFiles::Asked();
        return asked.empty() ? std::wstring() : asked.back();
    }
    static std::wstring WaitingText() { return Utf16Of(ResourceText(IDS_FILE_WAITING)); }
    static bool BusyPointer(HWND hwnd) {
        SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor() == LoadCursorW(nullptr, MAKEINTRESOURCEW(32650) /* IDC_APPSTARTING */);
    }

    TTempDir dir_;
};

// The window is made and shown while the file line's look-up waits, and goes on
// answering: it closes with Esc.
TEST_F(WindowWaitingTest, WindowShowsAndAnswersWhileTheLineWaits) {
    const std::wstring dataBase = Utf16Of(dir_.MakeFile("orders.mdb", 1536));
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase", Utf8Of(dataBase));
    TVessarin& w = OpenHeld();
    ASSERT_TRUE(PumpUntil([&] { return THeldFiles::Asked().size() == 1; }));
    EXPECT_EQ(THeldFiles::Asked()[0], dataBase);
    EXPECT_TRUE(IsWindowVisible(w.Handle()));
    EXPECT_EQ(w.LookUpsWaiting(), 1u);
    EXPECT_EQ(Line(w), L"") << "the line is empty until its answer comes";
    Key(VK_ESCAPE);
    EXPECT_FALSE(WindowExists());
}

// An answer for a text that the box no longer holds goes nowhere, and a look-up that
// waits delays the one for the newest text in no way.
TEST_F(WindowWaitingTest, StaleAnswerNeverOverwritesTheNewestTextsLine) {
    const std::wstring slow = Utf16Of(dir_.MakeFile("slow.mdb", 1536));
    const std::wstring fast = Utf16Of(dir_.MakeFile("fast.mdb", 700));
    TVessarin& w = OpenHeld();
    EXPECT_TRUE(THeldFiles::Asked().empty()) << "empty text names no file to ask for";
    Type(w, slow);
    Type(w, fast);
    THeldFiles::Let(fast);
    ASSERT_TRUE(PumpUntil([&] { return Line(w).ends_with(L"Size: 700 byte"); })) << Utf8Of(Line(w));
    THeldFiles::Let(slow);
    ASSERT_TRUE(Answered(w));
    EXPECT_TRUE(Line(w).ends_with(L"Size: 700 byte")) << Utf8Of(Line(w));
}

// While an answer takes longer than a moment, the line says that it waits; an answer
// that comes before never shows that, and the line then stays as it is.
TEST_F(WindowWaitingTest, WaitingTextOnlyAfterAMoment) {
    const std::wstring first = Utf16Of(dir_.MakeFile("first.mdb", 700));
    const std::wstring second = Utf16Of(dir_.MakeFile("second.mdb", 1536));
    TVessarin& w = OpenHeld();
    THeldFiles::Let(first);
    Type(w, first);
    ASSERT_TRUE(Answered(w));
    const std::wstring firstLine = Line(w);
    ASSERT_TRUE(firstLine.ends_with(L"Size: 700 byte")) << Utf8Of(firstLine);

    // A slow answer: the line stays, then says that it waits.
    Type(w, second);
    EXPECT_EQ(Line(w), firstLine) << "no flicker before the moment";
    ASSERT_TRUE(PumpUntil([&] { return Line(w) == WaitingText(); })) << Utf8Of(Line(w));
    THeldFiles::Let(second);
    ASSERT_TRUE(Answered(w));
    EXPECT_TRUE(Line(w).ends_with(L"1.5 kb")) << Utf8Of(Line(w));

    // A fast answer: the moment's timer, should it still come, changes nothing.
    Type(w, first);
    ASSERT_TRUE(Answered(w));
    EXPECT_EQ(Line(w), firstLine);
    PostMessageW(w.Handle(), WM_TIMER, 2, 0); // the line's timer
    PumpUntil([] { return false; }, 600);
    EXPECT_EQ(Line(w), firstLine);
}

// Open database: the window waits for the checks, takes no input but Close and shows
// the busy pointer; then it starts Access with the values of the click. A second click
// starts nothing more.
TEST_F(WindowWaitingTest, OpenDatabaseWaitsThenStartsWithTheValuesOfTheClick) {
    e2e::TFakeAccess access;
    const std::wstring access16 = Utf16Of(access.Path());
    const std::wstring clicked = Utf16Of(dir_.MakeFile("clicked.mdb", 10));
    const std::wstring other = Utf16Of(dir_.MakeFile("other.mdb", 10));
    TVessarin& w = OpenHeld();
    w.txtAccessPath.SetText(access16);
    w.cboDataBasePath.SetText(clicked);
    w.chkRunAsRunTime.SetChecked(true);
    w.ApplyEnablingRule();
    w.cboDataBasePath.SetFocus();
    Key(VK_RETURN);
    // The checks ask about the Access executable first, and wait there.
    ASSERT_TRUE(PumpUntil([&] { return THeldFiles::Asked().size() == 1; }));
    EXPECT_EQ(THeldFiles::Asked()[0], access16);
    EXPECT_TRUE(w.Waiting());
    EXPECT_TRUE(BusyPointer(w.Handle()));
    EXPECT_TRUE(BusyPointer(w.cboDataBasePath.EditHandle()));

    // Meanwhile: no typing, no switch, no second click, no other start.
    Char(L'x');
    AltKey(L'e');
    Key(VK_RETURN);
    SendMessageW(w.cmdRunAccess.Handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(w.cboDataBasePath.Text(), clicked);
    EXPECT_FALSE(w.chkExclusive.Checked());
    EXPECT_EQ(THeldFiles::Asked().size(), 1u) << "a second check was asked";
    EXPECT_EQ(w.LookUpsWaiting(), 1u);
    // Changes that reach the controls meanwhile by other ways reach neither this start
    // nor what it stores.
    w.cboDataBasePath.SetText(other);
    w.txtAccessPath.SetText(L"C:\\Other\\MSACCESS.EXE");
    w.chkRunAsRunTime.SetChecked(false);
    w.chkExclusive.SetChecked(true);

    THeldFiles::LetAll();
    const auto line = access.WaitForWideCommandLine();
    ASSERT_TRUE(line.has_value()) << "Access was not started";
    EXPECT_TRUE(line->ends_with(L" \"" + clicked + L"\" /runtime")) << Utf8Of(*line);
    EXPECT_FALSE(WindowExists());
    EXPECT_EQ(Utf16Of(GetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath")), access16);
    EXPECT_EQ(Utf16Of(GetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase")), clicked);
    EXPECT_EQ(GetSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsRunTime"), "1");
    EXPECT_EQ(GetSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsExclusive"), "0");
    const auto newest = e2e::NewestRecent();
    ASSERT_TRUE(newest.has_value());
    EXPECT_EQ(Utf16Of(*newest), clicked);
}

// Run Access and the database browse wait for their checks in the same way.
TEST_F(WindowWaitingTest, RunAccessAndTheDatabaseBrowseWaitForTheirChecks) {
    e2e::TFakeAccess access;
    TVessarin& w = OpenHeld();
    w.txtAccessPath.SetText(Utf16Of(access.Path()));
    const std::wstring dataBase = Utf16Of(dir_.MakeFile("orders.mdb", 10));
    w.cboDataBasePath.SetText(dataBase);

    // The browse's folder is asked first; the dialog opens once it answers.
    watcher_->SetHandler([](HWND) { return IDCANCEL; });
    w.cmdcmdBrowseAfterDBFileClick();
    ASSERT_TRUE(PumpUntil([&] { return THeldFiles::Asked().size() == 1; }));
    EXPECT_EQ(THeldFiles::Asked()[0], Utf16Of(dir_.Path()) + L"\\");
    EXPECT_TRUE(w.Waiting());
    EXPECT_TRUE(watcher_->Seen().empty()) << "the dialog opened before its folder answered";
    THeldFiles::Let(THeldFiles::Asked()[0]);
    ASSERT_TRUE(PumpUntil([&] { return !watcher_->Seen().empty(); }));
    EXPECT_FALSE(w.Waiting());

    w.cmdRunAccessClick();
    ASSERT_TRUE(PumpUntil([&] { return THeldFiles::Asked().size() == 2; }));
    EXPECT_EQ(THeldFiles::Asked()[1], Utf16Of(access.Path()));
    EXPECT_FALSE(access.CommandLine().has_value());
    THeldFiles::LetAll();
    const auto line = access.WaitForWideCommandLine();
    ASSERT_TRUE(line.has_value()) << "Access was not started";
    EXPECT_FALSE(WindowExists());
}

// Close while the checks wait ends the window; their answer starts nothing and nothing
// is stored. A drop meanwhile is not taken.
TEST_F(WindowWaitingTest, CloseWhileTheChecksWaitStartsNothing) {
    e2e::TFakeAccess access;
    const std::wstring dataBase = Utf16Of(dir_.MakeFile("orders.mdb", 10));
    const std::wstring dropped = Utf16Of(dir_.MakeFile("dropped.mdb", 10));
    TVessarin& w = OpenHeld();
    w.txtAccessPath.SetText(Utf16Of(access.Path()));
    w.cboDataBasePath.SetText(dataBase);
    w.cmdRunClick();
    ASSERT_TRUE(w.Waiting());
    SendMessageW(w.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({dropped})), 0);
    EXPECT_EQ(w.cboDataBasePath.Text(), dataBase);
    // The close box, as the title bar sends it.
    SendMessageW(w.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_FALSE(WindowExists());
    THeldFiles::LetAll();
    EXPECT_FALSE(access.WaitForCommandLine(1000).has_value()) << "Access was started";
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey)) << "something was stored";
}

} // namespace

namespace {

// What reached the box's edit field and the form while the test watched: the keys and
// menus that would change the box, and the system menu's key. A context menu or the
// system menu never opens here, so that no menu loop holds the test.
struct TReached {
    static inline std::vector<UINT> messages;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR) {
        switch (msg) {
        case WM_CONTEXTMENU: messages.push_back(msg); return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_KEYMENU) {
                messages.push_back(SC_KEYMENU);
                return 0;
            }
            break;
        case WM_SYSKEYDOWN:
        case WM_KEYDOWN:
        case WM_CHAR:
        case WM_PASTE: messages.push_back(msg); break;
        }
        return DefSubclassProc(hwnd, msg, wParam, lParam);
    }
    static bool Seen(UINT msg) {
        return std::find(messages.begin(), messages.end(), msg) != messages.end();
    }
};

// A key as the keyboard gives it with Alt held: the context bit set.
constexpr LPARAM kWithAlt = 1 | (1 << 29);

void SetKeyDown(int vk, bool down) {
    BYTE state[256];
    GetKeyboardState(state);
    state[vk] = down ? 0x80 : 0;
    SetKeyboardState(state);
}

} // namespace

// While the checks of a start wait, nothing but Close changes anything, however it is
// asked for: by the keyboard, the mouse in the recent list, or a program's BM_CLICK on
// any button. The system's keys go on; the shell is told that a drop is refused.
TEST_F(WindowWaitingTest, WhileTheChecksWaitOnlyCloseActs) {
    e2e::TFakeAccess access;
    const std::wstring access16 = Utf16Of(access.Path());
    const std::wstring dataBase = Utf16Of(dir_.MakeFile("orders.mdb", 10));
    const std::wstring listed = Utf16Of(dir_.MakeFile("listed.mdb", 10));
    enum TOutcome { kHeld, kCloses, kSystemMenu };
    using TAct = std::function<void(TVessarin&, HWND edit)>;
    auto clickOn = [](TControl& (*control)(TVessarin&)) {
        return [control](TVessarin& w, HWND) { SendMessageW(control(w).Handle(), BM_CLICK, 0, 0); };
    };
    const struct {
        const char* what;
        TAct act;
        TOutcome outcome;
    } cases[] = {
        {"Alt+Down",
         [](TVessarin&, HWND edit) { PostMessageW(edit, WM_SYSKEYDOWN, VK_DOWN, kWithAlt); },
         kHeld},
        {"F4", [](TVessarin&, HWND edit) { PostMessageW(edit, WM_KEYDOWN, VK_F4, 1); }, kHeld},
        {"a click in the recent list",
         [](TVessarin& w, HWND) {
             // Opened as an assistive tool opens it; the click comes before it closes.
             SendMessageW(w.cboDataBasePath.Handle(), CB_SHOWDROPDOWN, TRUE, 0);
             HWND list = w.cboDataBasePath.ListHandle();
             PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
             PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
         },
         kHeld},
        {"Shift+F10",
         [](TVessarin&, HWND edit) {
             SetKeyDown(VK_SHIFT, true);
             PostMessageW(edit, WM_SYSKEYDOWN, VK_F10, 1);
         },
         kHeld},
        {"the context menu key",
         [](TVessarin&, HWND edit) { PostMessageW(edit, WM_KEYDOWN, VK_APPS, 1); }, kHeld},
        {"Ctrl+V",
         [](TVessarin&, HWND edit) {
             SetKeyDown(VK_CONTROL, true);
             PostMessageW(edit, WM_KEYDOWN, 'V', 1);
             PostMessageW(edit, WM_CHAR, 0x16, 1);
         },
         kHeld},
        {"BM_CLICK Open database", clickOn([](TVessarin& w) -> TControl& { return w.cmdRun; }),
         kHeld},
        {"BM_CLICK Run Access", clickOn([](TVessarin& w) -> TControl& { return w.cmdRunAccess; }),
         kHeld},
        {"BM_CLICK Access browse",
         clickOn([](TVessarin& w) -> TControl& { return w.cmdBrowseAfterAccess; }), kHeld},
        {"BM_CLICK database browse",
         clickOn([](TVessarin& w) -> TControl& { return w.cmdcmdBrowseAfterDBFile; }), kHeld},
        {"BM_CLICK run-time switch",
         clickOn([](TVessarin& w) -> TControl& { return w.chkRunAsRunTime; }), kHeld},
        {"BM_CLICK exclusive switch",
         clickOn([](TVessarin& w) -> TControl& { return w.chkExclusive; }), kHeld},
        {"Alt+F4",
         [](TVessarin&, HWND edit) { PostMessageW(edit, WM_SYSKEYDOWN, VK_F4, kWithAlt); },
         kCloses},
        {"Alt+Space", [](TVessarin&, HWND edit) { PostMessageW(edit, WM_SYSCHAR, L' ', kWithAlt); },
         kSystemMenu},
        {"Esc", [](TVessarin&, HWND edit) { PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1); },
         kCloses},
        {"BM_CLICK Close", clickOn([](TVessarin& w) -> TControl& { return w.cmdClose; }), kCloses},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetSz(HKEY_CURRENT_USER, kRecentKey, "a", Utf8Of(listed));
        SetSz(HKEY_CURRENT_USER, kRecentKey, "MRUList", "a");
        TVessarin& w = OpenHeld();
        HWND edit = w.cboDataBasePath.EditHandle();
        w.txtAccessPath.SetText(access16);
        w.cboDataBasePath.SetText(dataBase);
        w.cboDataBasePath.SetFocus();
        w.cmdRunClick();
        ASSERT_TRUE(w.Waiting());
        ASSERT_TRUE(PumpUntil([&] { return LastAsked() == access16; }));
        const size_t asked = THeldFiles::Asked().size();
        EXPECT_FALSE(GetWindowLongPtrW(w.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES)
            << "the shell would show a drop as taken";
        OpenClipboard(w.Handle());
        EmptyClipboard();
        const std::wstring pasted = L"C:\\pasted.mdb";
        HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, (pasted.size() + 1) * sizeof(wchar_t));
        memcpy(GlobalLock(text), pasted.c_str(), (pasted.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(text);
        SetClipboardData(CF_UNICODETEXT, text);
        CloseClipboard();
        TReached::messages.clear();
        SetWindowSubclass(edit, TReached::Proc, 1, 0);
        SetWindowSubclass(w.Handle(), TReached::Proc, 1, 0);

        c.act(w, edit);
        Pump();
        SetKeyDown(VK_SHIFT, false);
        SetKeyDown(VK_CONTROL, false);

        switch (c.outcome) {
        case kHeld:
            ASSERT_TRUE(WindowExists());
            EXPECT_TRUE(w.Waiting());
            EXPECT_EQ(w.cboDataBasePath.Text(), dataBase);
            EXPECT_EQ(w.txtAccessPath.Text(), access16);
            EXPECT_FALSE(w.cboDataBasePath.DroppedDown());
            EXPECT_FALSE(w.chkRunAsRunTime.Checked());
            EXPECT_FALSE(w.chkExclusive.Checked());
            EXPECT_TRUE(watcher_->Seen().empty()) << "a dialog opened";
            EXPECT_EQ(THeldFiles::Asked().size(), asked) << "another check was asked";
            for (UINT msg : {UINT(WM_CONTEXTMENU), UINT(WM_SYSKEYDOWN), UINT(WM_KEYDOWN),
                             UINT(WM_CHAR), UINT(WM_PASTE)})
                EXPECT_FALSE(TReached::Seen(msg)) << "message " << msg << " reached the box";
            break;
        case kCloses: EXPECT_FALSE(WindowExists()); break;
        case kSystemMenu:
            EXPECT_TRUE(TReached::Seen(SC_KEYMENU)) << "the system menu was not asked for";
            break;
        }
        if (WindowExists()) {
            RemoveWindowSubclass(edit, TReached::Proc, 1);
            RemoveWindowSubclass(w.Handle(), TReached::Proc, 1);
        }
        // Closed before its checks answer, the start does nothing.
        WindowTest::TearDown();
        THeldFiles::LetAll();
        THeldFiles::EndThreads();
        THeldFiles::Hold();
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    }
    EXPECT_FALSE(access.CommandLine().has_value()) << "Access was started";
}

// The browses' folders from the registry, and the Access executable registered for a
// first start, are asked about off the window's thread: the dialog opens, and the Access
// box fills, only once the answer comes.
TEST_F(WindowWaitingTest, RegisteredFoldersAndAccessAreAskedAboutOffTheWindowsThread) {
    const std::wstring personal = Utf16Of(dir_.MakeDir("Documents"));
    const std::wstring programs = Utf16Of(dir_.MakeDir("Programs"));
    e2e::TFakeAccess access;
    const std::wstring access16 = Utf16Of(access.Path());
    const TValueGuard personalValue(
        HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
        "Personal");
    personalValue.SetSz(Utf8Of(personal));
    const TValueGuard programsValue(
        HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir");
    programsValue.SetSz(Utf8Of(programs));
    const TValueGuard appPath(
        HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MSACCESS.EXE",
        "");
    appPath.SetSz(access.Path());

    TVessarin& w = OpenHeld();
    ASSERT_TRUE(PumpUntil([&] { return THeldFiles::Asked().size() == 1; }));
    EXPECT_EQ(THeldFiles::Asked()[0], access16);
    EXPECT_EQ(w.txtAccessPath.Text(), L"") << "filled before the answer";
    THeldFiles::Let(access16);
    ASSERT_TRUE(PumpUntil([&] { return w.txtAccessPath.Text() == access16; }));

    static const struct {
        const char* what;
        TSpeedButton TVessarin::*button;
        bool program;
    } browses[] = {{"database browse, empty box", &TVessarin::cmdcmdBrowseAfterDBFile, false},
                   {"Access browse", &TVessarin::cmdBrowseAfterAccess, true}};
    for (const auto& b : browses) {
        SCOPED_TRACE(b.what);
        const std::wstring folder = b.program ? programs : personal;
        watcher_->Clear();
        watcher_->SetHandler([](HWND) { return IDCANCEL; });
        SendMessageW((w.*b.button).Handle(), BM_CLICK, 0, 0);
        ASSERT_TRUE(PumpUntil([&] { return LastAsked() == folder; }));
        EXPECT_TRUE(w.Waiting());
        PumpUntil([] { return false; }, 200);
        EXPECT_TRUE(watcher_->Seen().empty()) << "the dialog opened before its folder answered";
        THeldFiles::Let(folder);
        ASSERT_TRUE(PumpUntil([&] { return !watcher_->Seen().empty(); }));
        EXPECT_FALSE(w.Waiting());
        EXPECT_TRUE(GetWindowLongPtrW(w.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES)
            << "drops stay refused after the wait";
    }
    watcher_->SetHandler(nullptr);
}

// When the file system could not be asked at all, the line says nothing, rather than
// that there is no file, and a start does nothing.
TEST_F(WindowWaitingTest, NothingIsSaidOrDoneOnAnAnswerThatKnowsNothing) {
    e2e::TFakeAccess access;
    const std::wstring dataBase = Utf16Of(dir_.MakeFile("orders.mdb", 10));
    holdsLookUps_ = false;
    TVessarin& w = Open(std::make_unique<TVessarin>([](const TPath&) {
        TFileFacts facts;
        facts.unknown = true;
        return facts;
    }));
    w.txtAccessPath.SetText(Utf16Of(access.Path()));
    w.cboDataBasePath.SetText(dataBase);
    w.cboDataBasePathChange();
    Pump();
    EXPECT_EQ(Line(w), L"");
    w.cmdRunClick();
    Pump();
    EXPECT_TRUE(WindowExists());
    EXPECT_FALSE(access.WaitForCommandLine(500).has_value()) << "Access was started";
}
