// The window while its look-ups of files wait: a file system that the test holds, as a
// file server that does not answer holds it, stands in for the real one. The window's
// thread goes on meanwhile; the file line ends up describing the box's text; a start
// waits for its checks and then starts with the values of its click, or not at all.
#include "WindowFixture.h"

#include "Application.h"
#include "Driver.h"
#include "Resources.h"
#include "TextIds.h"

#include <condition_variable>
#include <mutex>
#include <set>

namespace {

// The file system as the test holds it: every query waits until the test lets its path
// (or every path) through, then asks the real one.
class THeldFiles {
  public:
    static TFileFacts Query(const TPath& path) {
        std::unique_lock<std::mutex> lock(mutex_);
        asked_.push_back(path.Units());
        changed_.notify_all();
        changed_.wait(lock, [&] { return all_ || let_.count(path.Units()) != 0; });
        lock.unlock();
        return QueryFileFacts(path);
    }
    static void Hold() {
        std::lock_guard<std::mutex> lock(mutex_);
        all_ = false;
        let_.clear();
        asked_.clear();
    }
    static void Let(const std::wstring& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        let_.insert(path);
        changed_.notify_all();
    }
    static void LetAll() {
        std::lock_guard<std::mutex> lock(mutex_);
        all_ = true;
        changed_.notify_all();
    }
    static std::vector<std::wstring> Asked() {
        std::lock_guard<std::mutex> lock(mutex_);
        return asked_;
    }

  private:
    static inline std::mutex mutex_;
    static inline std::condition_variable changed_;
    static inline bool all_ = true;
    static inline std::set<std::wstring> let_;
    static inline std::vector<std::wstring> asked_;
};

class WindowWaitingTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        THeldFiles::Hold();
        holdsLookUps_ = true;
    }
    void TearDown() override {
        // Nothing stays held for the look-ups that the test left waiting.
        THeldFiles::LetAll();
        WindowTest::TearDown();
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
    // A change the program makes meanwhile does not reach this start.
    w.cboDataBasePath.SetText(other);

    THeldFiles::LetAll();
    const auto line = access.WaitForWideCommandLine();
    ASSERT_TRUE(line.has_value()) << "Access was not started";
    EXPECT_TRUE(line->ends_with(L" \"" + clicked + L"\" /runtime")) << Utf8Of(*line);
    EXPECT_FALSE(WindowExists());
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
