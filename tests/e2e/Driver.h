// The end-to-end driver: starts the real quillora.exe under Wine and works its window
// from outside, as a user would, through window messages. Its paths and texts are
// UTF-8, and reach Windows through the W calls, whatever the code page.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ControlIds.h"
#include "RawRegistry.h"
#include "Settings.h"

namespace e2e {

// --- Paths -------------------------------------------------------------------------

// A path of the build machine ("/work/x/y") as Wine's Z: drive shows it.
std::string WindowsPath(const std::string& hostPath);
// The quillora.exe under test (the build this test program belongs to).
std::string QuilloraExe();
// The shipped 32-bit quillora.exe (build/windows); it may not have been built.
std::string ShippedQuilloraExe();
bool FileExists(const std::string& path);

// --- Screens and languages ---------------------------------------------------------

// Height of the digit "0" in the window's font (Tahoma, 8 points) at a density: the
// scale of the layout there.
int TextHeightAt(int pixelsPerInch);

// The string table that a test program run under a language's locale holds the
// program's window to: QUILLORA_TEST_LANGUAGE, such as 0x0007 for German; English
// without it.
LANGID TestLanguage();

// --- Waiting -----------------------------------------------------------------------

// Polls until the condition holds; false when the time runs out first. Messages sent
// to this thread are handled while waiting.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// --- Windows of another process ----------------------------------------------------

// Top-level windows of the process, hidden ones included; only those of the class
// when className is given.
std::vector<HWND> TopLevelWindows(DWORD processId, const char* className = nullptr);
std::string ClassName(HWND hwnd);
// Text of any window, also of another process (WM_GETTEXT).
std::string Text(HWND hwnd);

// Records the windows that one process creates while the object lives, through an
// out-of-context WinEvent hook. The events reach this thread while it waits in
// WaitUntil (or otherwise handles messages); the creating process waits for that.
class TWindowCreationWatch {
  public:
    explicit TWindowCreationWatch(DWORD processId);
    ~TWindowCreationWatch();
    TWindowCreationWatch(const TWindowCreationWatch&) = delete;
    TWindowCreationWatch& operator=(const TWindowCreationWatch&) = delete;

    bool Active() const { return hook_ != nullptr; }
    // Class names of the windows created so far, in order (empty where the window
    // was gone before its event arrived).
    const std::vector<std::string>& Created() const { return created_; }

  private:
    static void CALLBACK OnEvent(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object,
                                 LONG child, DWORD thread, DWORD time);
    HWINEVENTHOOK hook_;
    std::vector<std::string> created_;
};

// --- The program under test --------------------------------------------------------

// The class name of the launcher window.
inline constexpr const char* kWindowClass = QUILLORA_WINDOW_CLASS;

struct TStartOptions {
    std::string exe;        // empty: QuilloraExe()
    bool suspended = false; // created with its first thread suspended; see Resume()
    WORD showWindow = SW_SHOWDEFAULT;

    // Suspended, so that a test can watch the process before it runs.
    static TStartOptions Suspended() {
        TStartOptions options;
        options.suspended = true;
        return options;
    }
};

// One run of quillora.exe. The process is killed when the object goes while it
// still runs, so a failing test leaves nothing behind.
class TQuilloraProcess {
  public:
    TQuilloraProcess() = default;
    explicit TQuilloraProcess(const std::string& args, const TStartOptions& options = {}) {
        Start(args, options);
    }
    ~TQuilloraProcess();
    TQuilloraProcess(const TQuilloraProcess&) = delete;
    TQuilloraProcess& operator=(const TQuilloraProcess&) = delete;

    // Starts the program with the arguments after its quoted path. False when
    // CreateProcess fails.
    bool Start(const std::string& args = "", const TStartOptions& options = {});
    void Resume();

    // Waits until the launcher window of this process exists, is visible and the
    // process waits for input; nullptr when that does not happen in time.
    HWND WaitForWindow(DWORD timeoutMs = 15000);
    // The launcher window found by WaitForWindow.
    HWND Window() const { return window_; }

    // A control of the launcher window by its id (ui/ControlIds.h).
    HWND Control(int id) const { return GetDlgItem(window_, id); }

    // The window that has the keyboard focus in the program's GUI thread.
    HWND Focused() const;

    // Exit code, or nothing when the process has not ended in time. Handles this
    // thread's messages while it waits.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs = 15000);
    bool Running() const;
    void Kill();

    DWORD ProcessId() const { return pi_.dwProcessId; }
    DWORD ThreadId() const { return pi_.dwThreadId; }
    HANDLE Handle() const { return pi_.hProcess; }

  private:
    PROCESS_INFORMATION pi_{};
    HWND window_ = nullptr;
};

// --- Working controls --------------------------------------------------------------
// Messages that a control answers at once are sent (with a time limit); those that may
// start a handler which opens a modal box are posted, so the test never blocks on it.

// Sets the text of an edit field or combo box (WM_SETTEXT). An edit field reports the
// change to its parent (EN_CHANGE); a combo box does not (no CBN_EDITCHANGE): type into
// its edit field with TypeChars to act as the user does.
bool SetText(HWND hwnd, const std::string& text);
// Clicks a button (BM_CLICK, posted). Whether the button is enabled is not checked.
void Click(HWND button);
// A left click at a point of a window's client area, posted as the mouse gives it: to
// the visible child window at that point, in the child's own coordinates, or to the
// window itself where no child is.
void ClickAt(HWND window, POINT clientPoint);
bool IsChecked(HWND checkBox);
bool IsEnabled(HWND hwnd);

enum TModifiers : unsigned { kNoModifier = 0, kAlt = 1 };
// A key press and release, posted to the window as the keyboard would deliver it:
// WM_SYSKEYDOWN/WM_SYSKEYUP with the context bit when Alt is held (Alt itself goes
// down first and up last), WM_KEYDOWN/WM_KEYUP otherwise. The program's own message
// loop translates and dispatches it. Shift and Ctrl cannot be held this way.
void PressKey(HWND target, UINT vk, unsigned modifiers = kNoModifier);
// Characters typed into a window, one WM_CHAR each.
void TypeChars(HWND target, const std::string& text);

// --- Message boxes -----------------------------------------------------------------

struct TMessageBox {
    std::string caption;
    std::string text;
};

// Watches, on a thread of its own, for message boxes (class "#32770") of one
// process; records caption and text of each and closes it with WM_COMMAND (IDOK by
// default). Stops when the object goes.
class TMessageBoxWatcher {
  public:
    explicit TMessageBoxWatcher(DWORD processId, int closeCommand = IDOK);
    ~TMessageBoxWatcher();
    TMessageBoxWatcher(const TMessageBoxWatcher&) = delete;
    TMessageBoxWatcher& operator=(const TMessageBoxWatcher&) = delete;

    // Waits until count boxes have been seen; false when the time runs out.
    bool WaitForBoxes(size_t count = 1, DWORD timeoutMs = 10000);
    // The boxes seen so far, in order.
    std::vector<TMessageBox> Boxes() const;

  private:
    struct TState;
    TState* state_;
};

// --- Stored values ---------------------------------------------------------------

// The newest entry of the program's stored recent list, or nothing.
std::optional<std::string> NewestRecent();

// --- Files -----------------------------------------------------------------------

// A fresh empty folder under the temporary folder, removed with its files when the
// object goes.
class TTempFolder {
  public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    const std::string& Path() const { return path_; }
    // Creates a file in the folder with the given contents; returns its full path.
    std::string AddFile(const std::string& name, const std::string& contents = "") const;

  private:
    std::string path_;
};

// --- The stand-in for Microsoft Access ---------------------------------------------

// A copy of fake_access.exe in a fresh temporary folder. When started, the copy
// writes its whole command line to "<its path>.cmdline", in UTF-16 to
// "<its path>.cmdlinew", and exits with 0. The folder goes with the object.
class TFakeAccess {
  public:
    // exeName: the copy's file name, e.g. "MSACCESS.EXE".
    explicit TFakeAccess(const std::string& exeName = "MSACCESS.EXE");

    // Full Windows path of the copy.
    const std::string& Path() const { return path_; }
    const std::string& Folder() const { return folder_.Path(); }
    // The command line the copy received, or nothing when it has not run.
    std::optional<std::string> CommandLine() const;
    // Waits until the copy has recorded a command line.
    std::optional<std::string> WaitForCommandLine(DWORD timeoutMs = 10000) const;
    // The command line in UTF-16, as Windows handed it to the copy.
    std::optional<std::wstring> WideCommandLine() const;
    std::optional<std::wstring> WaitForWideCommandLine(DWORD timeoutMs = 10000) const;
    // Forgets an earlier run.
    void Reset() const;

  private:
    TTempFolder folder_;
    std::string path_;
};

} // namespace e2e
