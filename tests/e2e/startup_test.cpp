// Start-up and closing of the real program: one copy per logon session, exit codes,
// the window's size, place and frame.
#include "Driver.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

const std::optional<DWORD> kExitedWithZero = 0;

// Every start begins without stored settings, at 96 pixels per inch.
class Startup : public ::testing::Test {
  protected:
    void SetUp() override { DeleteTree(HKEY_CURRENT_USER, kSettingsKey); }
    void TearDown() override { DeleteTree(HKEY_CURRENT_USER, kSettingsKey); }

    TScopedDword logPixels_{"Control Panel\\Desktop", "LogPixels", 96};
};

void CloseWindow(TQuilloraProcess& program) {
    PostMessageA(program.Window(), WM_CLOSE, 0, 0);
}

// The launcher window as every start must show it, whatever the command line: class,
// caption, client size, and its place centred on the whole virtual desktop.
void ExpectLauncherWindow(HWND window) {
    EXPECT_EQ(ClassName(window), kWindowClass);
    EXPECT_EQ(Text(window), "Quillora");

    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right - client.left, 436);
    EXPECT_EQ(client.bottom - client.top, 203);

    RECT outer{};
    ASSERT_TRUE(GetWindowRect(window, &outer));
    int width = outer.right - outer.left, height = outer.bottom - outer.top;
    int left = (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2;
    int top = (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2;
    EXPECT_EQ(outer.left, left < 0 ? 0 : left);
    EXPECT_EQ(outer.top, top < 0 ? 0 : top);
}

// A visible window of the test itself, made the foreground window, so that a test
// can see whether another program takes the foreground.
class TForegroundWindow {
  public:
    TForegroundWindow()
        : hwnd_(CreateWindowExA(0, "STATIC", "e2e foreground", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                0, 200, 100, nullptr, nullptr, nullptr, nullptr)) {
        SetForegroundWindow(hwnd_);
    }
    ~TForegroundWindow() { DestroyWindow(hwnd_); }
    TForegroundWindow(const TForegroundWindow&) = delete;
    TForegroundWindow& operator=(const TForegroundWindow&) = delete;
    HWND Handle() const { return hwnd_; }

  private:
    HWND hwnd_;
};

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

TEST_F(Startup, SecondCopyEndsSilentlyAndLeavesTheFirstAsItWas) {
    static const struct {
        const char* name;
        bool minimiseFirst;
    } cases[] = {
        {"first copy behind another window", false},
        {"first copy minimised", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TQuilloraProcess first("");
        HWND window = first.WaitForWindow();
        ASSERT_NE(window, nullptr);
        if (c.minimiseFirst) {
            PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            ASSERT_TRUE(WaitUntil([&] { return IsIconic(window) != FALSE; }, 10000));
        }
        TForegroundWindow other;
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other.Handle(); }, 10000));
        RECT before{};
        GetWindowRect(window, &before);

        TQuilloraProcess second;
        ASSERT_TRUE(second.Start("", TStartOptions::Suspended()));
        TWindowCreationWatch watch(second.ProcessId());
        ASSERT_TRUE(watch.Active());
        second.Resume();

        EXPECT_EQ(second.WaitForExit(10000), kExitedWithZero);
        EXPECT_TRUE(watch.Created().empty()) << "windows created: " << Joined(watch.Created());

        EXPECT_EQ(GetForegroundWindow(), other.Handle());
        EXPECT_TRUE(first.Running());
        EXPECT_EQ(TopLevelWindows(first.ProcessId(), kWindowClass), std::vector<HWND>{window});
        EXPECT_EQ(IsIconic(window) != FALSE, c.minimiseFirst);
        RECT after{};
        GetWindowRect(window, &after);
        EXPECT_TRUE(EqualRect(&before, &after));

        CloseWindow(first);
        EXPECT_EQ(first.WaitForExit(), kExitedWithZero);
    }
}

TEST_F(Startup, NewCopyStartsNormallyAfterTheFirstHasClosed) {
    TQuilloraProcess first("");
    ASSERT_NE(first.WaitForWindow(), nullptr);
    CloseWindow(first);
    ASSERT_EQ(first.WaitForExit(), kExitedWithZero);

    TQuilloraProcess next("");
    HWND window = next.WaitForWindow();
    ASSERT_NE(window, nullptr);
    ExpectLauncherWindow(window);
    CloseWindow(next);
    EXPECT_EQ(next.WaitForExit(), kExitedWithZero);
}

// When the name is held by a kernel object of another kind the mutex cannot be
// created: the program runs, unguarded, so a second copy runs as well.
TEST_F(Startup, RunsUnguardedWhenTheNameIsTakenByAnotherKindOfObject) {
    static const struct {
        const char* name;
        HANDLE (*create)();
    } cases[] = {
        {"semaphore", [] { return CreateSemaphoreA(nullptr, 0, 1, "VESSARIN"); }},
        {"event", [] { return CreateEventA(nullptr, TRUE, FALSE, "VESSARIN"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HANDLE taken = c.create();
        ASSERT_NE(taken, nullptr);

        TQuilloraProcess first(""), second("");
        HWND firstWindow = first.WaitForWindow();
        HWND secondWindow = second.WaitForWindow();
        EXPECT_NE(firstWindow, nullptr);
        EXPECT_NE(secondWindow, nullptr);
        if (firstWindow) ExpectLauncherWindow(firstWindow);

        for (TQuilloraProcess* program : {&first, &second}) {
            if (!program->Window()) continue;
            CloseWindow(*program);
            EXPECT_EQ(program->WaitForExit(), kExitedWithZero);
        }
        CloseHandle(taken);
    }
}

TEST_F(Startup, TenPairsStartedTogetherGiveOneWindowEach) {
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE("pair " + std::to_string(round));
        TQuilloraProcess a, b;
        ASSERT_TRUE(a.Start("", TStartOptions::Suspended()));
        ASSERT_TRUE(b.Start("", TStartOptions::Suspended()));
        a.Resume();
        b.Resume();

        ASSERT_TRUE(WaitUntil([&] { return !a.Running() || !b.Running(); }, 15000))
            << "neither copy gave way";
        TQuilloraProcess& gaveWay = a.Running() ? b : a;
        TQuilloraProcess& runs = a.Running() ? a : b;
        EXPECT_EQ(gaveWay.WaitForExit(), kExitedWithZero);
        ASSERT_NE(runs.WaitForWindow(), nullptr);
        EXPECT_EQ(TopLevelWindows(a.ProcessId(), kWindowClass).size() +
                      TopLevelWindows(b.ProcessId(), kWindowClass).size(),
                  1u);

        CloseWindow(runs);
        EXPECT_EQ(runs.WaitForExit(), kExitedWithZero);
    }
}

// An error raised while the window starts up travels through the program's own
// exception path (throw, per-thread state, catch) to its error box; the window then
// opens all the same and the message loop goes on.
TEST_F(Startup, ErrorDuringStartUpIsShownAndTheWindowStillOpens) {
    static const char* const values[] = {"AccessPath", "CurrentDataBase", "RunAsExclusive"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        SetDword(HKEY_CURRENT_USER, kSettingsKey, value, 1);

        TQuilloraProcess program;
        ASSERT_TRUE(program.Start("", TStartOptions::Suspended()));
        TMessageBoxWatcher watcher(program.ProcessId());
        program.Resume();
        ASSERT_TRUE(watcher.WaitForBoxes(1, 15000));
        HWND window = program.WaitForWindow();
        ASSERT_NE(window, nullptr);

        auto boxes = watcher.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Quillora");
        EXPECT_EQ(boxes[0].text, std::string("Invalid data type for '") + value + "'");
        CloseWindow(program);
        EXPECT_EQ(program.WaitForExit(), kExitedWithZero);
    }
}

enum class TClose { Message, SystemMenu, AltF4 };

// Every way of closing ends the process with 0; no command line changes the window.
TEST_F(Startup, ClosingEndsWithExitCodeZeroWhateverTheCommandLine) {
    static const struct {
        const char* name;
        const char* args;
        TClose how;
    } cases[] = {
        {"WM_CLOSE", "", TClose::Message},
        {"system menu Close", "", TClose::SystemMenu},
        {"Alt+F4", "", TClose::AltF4},
        {"database and switches, WM_CLOSE", "\"C:\\data\\orders.mdb\" /runtime /excl",
         TClose::Message},
        {"options, Alt+F4", "/? --help -x 42", TClose::AltF4},
        {"unbalanced quote, system menu", "\"C:\\no end", TClose::SystemMenu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TQuilloraProcess program(c.args);
        HWND window = program.WaitForWindow();
        ASSERT_NE(window, nullptr);
        ExpectLauncherWindow(window);

        switch (c.how) {
        case TClose::Message: PostMessageA(window, WM_CLOSE, 0, 0); break;
        case TClose::SystemMenu: PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); break;
        case TClose::AltF4: {
            HWND focus = program.Focused();
            PressKey(focus ? focus : window, VK_F4, kAlt);
            break;
        }
        }
        EXPECT_EQ(program.WaitForExit(10000), kExitedWithZero);
    }
}

TEST_F(Startup, WindowOpensCentredWithItsClientSizeAt96PixelsPerInch) {
    TQuilloraProcess program("");
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    ExpectLauncherWindow(window);
    CloseWindow(program);
    EXPECT_EQ(program.WaitForExit(), kExitedWithZero);
}

TEST_F(Startup, WindowHasAFixedFrameAndCannotBeMaximised) {
    TQuilloraProcess program("");
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);

    auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
    EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_VISIBLE);

    // A double click on the title bar maximises only a window that has the box.
    RECT before{}, after{};
    GetWindowRect(window, &before);
    DWORD_PTR ignored;
    SendMessageTimeoutA(window, WM_NCLBUTTONDBLCLK, HTCAPTION,
                        MAKELPARAM(before.left + 50, before.top + 5), SMTO_ABORTIFHUNG, 10000,
                        &ignored);
    EXPECT_FALSE(IsZoomed(window));
    GetWindowRect(window, &after);
    EXPECT_TRUE(EqualRect(&before, &after));

    CloseWindow(program);
    EXPECT_EQ(program.WaitForExit(), kExitedWithZero);
}

} // namespace
