// The real program with its database on a drive whose look-ups wait, as on a file server
// that answers slowly or not at all: S:\slow, where scripts/slowfs.py holds every look-up
// for a second (Wine makes several per path), beside S:\fast, which answers at once. The
// test makes its files through T:, the same folder reached directly. The window shows,
// takes every key and every message at once, and closes at once, while the look-ups wait.
#include "Driver.h"

#include "ControlIds.h"

#include <gtest/gtest.h>

#include <vector>

using namespace e2e;

namespace {

const std::optional<DWORD> kExitedWithZero = 0;

// A message sent to the window is answered within this, while a look-up waits for
// seconds.
constexpr DWORD kAnswerMs = 500;

// The texts of the window's labels, in UTF-8.
std::vector<std::string> Labels(HWND window) {
    std::vector<std::string> texts;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (ClassName(child) == "Static") texts.push_back(Text(child));
    return texts;
}

// The file line: the label with the database file's size, "No File", the waiting text
// or nothing.
bool LineEndsWith(HWND window, const std::string& end) {
    for (const std::string& label : Labels(window))
        if (label.ends_with(end)) return true;
    return false;
}

// The window answers a sent message within kAnswerMs.
bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &result) != 0;
}

class SlowDrive : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(GetFileAttributesW(L"T:\\slow"), INVALID_FILE_ATTRIBUTES)
            << "no slow drive: scripts/wine-session.sh mounts it (needs /dev/fuse and "
               "python3-fusepy)";
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", access_.Path());
        name_ = "quillora-" + std::to_string(GetCurrentProcessId()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".mdb";
        for (const char* folder : {"slow", "fast"}) {
            const std::wstring path = Utf16Of(std::string("T:\\") + folder + "\\" + name_);
            HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            DWORD written = 0;
            WriteFile(file, "0123456789", 10, &written, nullptr);
            CloseHandle(file);
        }
    }
    void TearDown() override {
        for (const char* folder : {"slow", "fast"})
            DeleteFileW(Utf16Of(std::string("T:\\") + folder + "\\" + name_).c_str());
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    }
    std::string Slow() const { return "S:\\slow\\" + name_; }
    std::string Fast() const { return "S:\\fast\\" + name_; }

    TFakeAccess access_;
    std::string name_;
};

// With the newest database on the slow folder the window shows while its file line
// waits, answers every message meanwhile, says that it waits, and shows the file once
// the answer comes.
TEST_F(SlowDrive, WindowShowsAndAnswersWhileTheNewestDatabaseIsLookedUp) {
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase", Slow());
    TQuilloraProcess program("");
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(LineEndsWith(window, "Size: 10 byte")) << "the window waited for the look-up";
    EXPECT_EQ(Text(program.Control(idCboDataBasePath)), Slow());
    ASSERT_TRUE(WaitUntil(
        [&] {
            EXPECT_TRUE(Answers(window));
            return LineEndsWith(window, "Looking for the file\xe2\x80\xa6");
        },
        10000))
        << ::testing::PrintToString(Labels(window));
    ASSERT_TRUE(WaitUntil(
        [&] {
            EXPECT_TRUE(Answers(window));
            return LineEndsWith(window, "Size: 10 byte");
        },
        60000))
        << ::testing::PrintToString(Labels(window));
    Click(program.Control(idCmdClose));
    EXPECT_EQ(program.WaitForExit(), kExitedWithZero);
}

// A path typed key by key into the slow folder: every key is taken at once, though each
// one asks about the text so far, and the line finally shows that file.
TEST_F(SlowDrive, EveryKeyIsTakenAtOnceWhileTheLookUpsWait) {
    TQuilloraProcess program("");
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    HWND box = program.Control(idCboDataBasePath);
    HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    TypeChars(edit, Slow());
    EXPECT_TRUE(WaitUntil([&] { return Text(box) == Slow(); }, 3000)) << Text(box);
    EXPECT_TRUE(Answers(window));
    ASSERT_TRUE(WaitUntil([&] { return LineEndsWith(window, "Size: 10 byte"); }, 90000))
        << ::testing::PrintToString(Labels(window));
    Click(program.Control(idCmdClose));
    EXPECT_EQ(program.WaitForExit(), kExitedWithZero);
}

// Open database on the slow folder starts Access with the right parameters once the
// checks that the files exist have answered.
TEST_F(SlowDrive, OpenDatabaseStartsAccessOnceTheChecksAnswer) {
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase", Slow());
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsExclusive", "1");
    TQuilloraProcess program("");
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    PressKey(program.Control(idCmdRun), VK_RETURN);
    EXPECT_TRUE(Answers(window));
    const auto line = access_.WaitForCommandLine(90000);
    ASSERT_TRUE(line.has_value()) << "Access was not started";
    EXPECT_EQ(*line, "\"" + access_.Path() + "\" \"" + Slow() + "\" /excl");
    EXPECT_EQ(program.WaitForExit(), kExitedWithZero);
    EXPECT_EQ(GetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase"), Slow());
}

// Close while a look-up waits ends the program within a second; it starts nothing and
// stores nothing. Alike for the file line's look-up and for the checks of a start.
TEST_F(SlowDrive, CloseWhileALookUpWaitsEndsTheProgramAtOnce) {
    for (bool starting : {false, true}) {
        SCOPED_TRACE(starting ? "checks of a start" : "file line");
        access_.Reset();
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        SetSz(HKEY_CURRENT_USER, "Software\\Corvenna\\Quillora\\DBMRU", "a", Slow());
        SetSz(HKEY_CURRENT_USER, "Software\\Corvenna\\Quillora\\DBMRU", "MRUList", "a");
        SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", access_.Path());
        TQuilloraProcess program("");
        HWND window = program.WaitForWindow();
        ASSERT_NE(window, nullptr);
        if (starting) PressKey(program.Control(idCmdRun), VK_RETURN);
        Click(program.Control(idCmdClose));
        EXPECT_EQ(program.WaitForExit(1000), kExitedWithZero);
        program.Kill();
        EXPECT_FALSE(access_.WaitForCommandLine(3000).has_value()) << "Access was started";
        EXPECT_FALSE(FindSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase").has_value())
            << "the settings were stored";
    }
}

// Paths typed key by key into a folder whose server has stopped answering (S:\\stalled,
// where every look-up waits 20 s) leave their look-ups behind, more of them than there
// are places for look-ups; a local database typed next still gets its line at once, and
// Open database starts Access on it at once. (The fast folder would not do here: the
// FUSE folder takes one look-up at a time in its top folder, as no real server does.)
TEST_F(SlowDrive, LookUpsLeftOnAStalledServerHoldUpNothing) {
    TTempFolder local;
    const std::string dataBase = local.AddFile("orders.mdb", "0123456789");
    TQuilloraProcess program("");
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    HWND box = program.Control(idCboDataBasePath);
    HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    // More keys than there are places for look-ups, each taken (and so asking about the
    // text so far) before the next comes, as a person types.
    const std::string stalled = "S:\\stalled\\" + name_;
    for (size_t typed = 1; typed <= stalled.size(); ++typed) {
        TypeChars(edit, stalled.substr(typed - 1, 1));
        ASSERT_TRUE(WaitUntil([&] { return Text(box).size() == typed; }, 3000)) << Text(box);
    }
    // The whole text replaced, as typing over a selection does.
    SendMessageTimeoutW(edit, EM_SETSEL, 0, -1, SMTO_ABORTIFHUNG, kAnswerMs, nullptr);
    TypeChars(edit, dataBase);
    ASSERT_TRUE(WaitUntil([&] { return Text(box) == dataBase; }, 3000)) << Text(box);
    EXPECT_TRUE(WaitUntil([&] { return LineEndsWith(window, "Size: 10 byte"); }, 1000))
        << ::testing::PrintToString(Labels(window));
    PressKey(program.Control(idCmdRun), VK_RETURN);
    const auto line = access_.WaitForCommandLine(2000);
    ASSERT_TRUE(line.has_value()) << "Access was not started at once";
    EXPECT_EQ(*line, "\"" + access_.Path() + "\" \"" + dataBase + "\"");
    EXPECT_EQ(program.WaitForExit(), kExitedWithZero);
}

// The database browse with an empty box opens in the personal folder, which lies on the
// slow folder: the window answers every message while that folder is looked up, and the
// dialog opens once the answer comes (in "c:\", as the folder does not exist).
TEST_F(SlowDrive, BrowseAnswersWhileThePersonalFolderIsLookedUp) {
    const TValueGuard personal(
        HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
        "Personal");
    personal.SetSz("S:\\slow\\no such folder");
    TQuilloraProcess program("");
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    auto dialogs = [&] { return TopLevelWindows(program.ProcessId(), "#32770"); };
    // While the window waits, it takes no drop.
    auto waiting = [&] { return !(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES); };
    Click(program.Control(idCmdBrowseAfterDBFile));
    ASSERT_TRUE(WaitUntil(waiting, 3000)) << "the browse did not wait for its folder";
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (!waiting()) return true;
            // Unless the wait ended just then and the dialog's own start-up holds the
            // message.
            EXPECT_TRUE(Answers(window) || !waiting());
            return false;
        },
        90000))
        << "the folder's look-up did not answer";
    ASSERT_TRUE(WaitUntil([&] { return !dialogs().empty(); }, 30000))
        << "the browse dialog did not open";
    for (HWND dialog : dialogs())
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    Click(program.Control(idCmdClose));
    EXPECT_EQ(program.WaitForExit(), kExitedWithZero);
}

// The same database on the fast folder shows its line at once, as a local file does.
TEST_F(SlowDrive, FastFolderAnswersAtOnce) {
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase", Fast());
    TQuilloraProcess program("");
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return LineEndsWith(window, "Size: 10 byte"); }, 3000))
        << ::testing::PrintToString(Labels(window));
    Click(program.Control(idCmdClose));
    EXPECT_EQ(program.WaitForExit(), kExitedWithZero);
}

} // namespace
