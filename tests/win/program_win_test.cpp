// The whole main sequence in this process, with the launcher window made impossible
// by a hook of the test's: the error is shown, the program ends instead of waiting for
// a window that is not there, and the single-instance name is free again.
#include "WindowFixture.h"

#include "Driver.h"
#include "Program.h"

namespace {

// Refuses, on this thread, the creation of every window whose class name is the given
// one, as a system without the resources for it would.
class TRefuseWindows {
  public:
    explicit TRefuseWindows(const char* className) {
        refused_ = className;
        hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~TRefuseWindows() { UnhookWindowsHookEx(hook_); }
    bool Active() const { return hook_ != nullptr; }

  private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        char name[64] = "";
        if (code == HCBT_CREATEWND &&
            GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name) &&
            lstrcmpiA(name, refused_) == 0)
            return 1;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static const char* refused_;
    HHOOK hook_;
};
const char* TRefuseWindows::refused_ = "";

// Ends a message loop that runs for longer than it may.
class TWatchdog {
  public:
    explicit TWatchdog(UINT ms) { timer_ = SetTimer(nullptr, 0, ms, Fire); }
    ~TWatchdog() { KillTimer(nullptr, timer_); }
    static bool fired;

  private:
    static void CALLBACK Fire(HWND, UINT, UINT_PTR, DWORD) {
        fired = true;
        PostQuitMessage(0);
    }
    UINT_PTR timer_;
};
bool TWatchdog::fired = false;

} // namespace

TEST(FailedWindow, IsReportedAndEndsTheProgramWhichFreesTheInstanceName) {
    static const struct {
        const char* what;
        const char* refusedClass;
    } cases[] = {
        {"the window itself", QUILLORA_WINDOW_CLASS},
        {"one of its controls, before the window is shown", "ComboBox"},
    };
    TBoxWatcher watcher;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        watcher.Clear();
        TRefuseWindows refuse(c.refusedClass);
        ASSERT_TRUE(refuse.Active());
        TWatchdog::fired = false;
        int exitCode;
        {
            TWatchdog watchdog(10000);
            exitCode = RunQuillora();
        }
        EXPECT_FALSE(TWatchdog::fired) << "the message loop waited with no window to close";
        EXPECT_EQ(exitCode, 1);
        auto seen = watcher.Seen();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "Quillora");
        EXPECT_FALSE(seen[0].text.empty());
        EXPECT_TRUE(e2e::TopLevelWindows(GetCurrentProcessId(), e2e::kWindowClass).empty())
            << "a hidden window is left";
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    // The name "VESSARIN" is free: the real program starts and shows its window.
    e2e::TQuilloraProcess next;
    ASSERT_TRUE(next.Start());
    EXPECT_NE(next.WaitForWindow(), nullptr);
}
