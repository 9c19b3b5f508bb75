#include "Driver.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

// How long a message to another process may take before we give up on it.
constexpr UINT kSendTimeoutMs = 10000;

DWORD Elapsed(DWORD since) {
    return GetTickCount() - since;
}

std::string FakeAccessSource() {
    return WindowsPath(QUILLORA_FAKE_ACCESS_EXE);
}

} // namespace

// --- Screens and languages -----------------------------------------------------------

int TextHeightAt(int pixelsPerInch) {
    HFONT font = CreateFontA(-MulDiv(11, pixelsPerInch, 96), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                             ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, "0", 1, &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return size.cy;
}

LANGID TestLanguage() {
    const char* value = std::getenv("QUILLORA_TEST_LANGUAGE");
    return static_cast<LANGID>(value ? std::strtoul(value, nullptr, 16)
                                     : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
}

// --- Paths ---------------------------------------------------------------------------

std::string WindowsPath(const std::string& hostPath) {
    if (hostPath.empty() || hostPath[0] != '/') return hostPath;
    std::string path = "Z:" + hostPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string QuilloraExe() {
    return WindowsPath(QUILLORA_EXE);
}

std::string ShippedQuilloraExe() {
    return WindowsPath(QUILLORA_SHIPPED_EXE);
}

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesW(Utf16Of(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// --- Waiting -------------------------------------------------------------------------

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (Elapsed(start) >= timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// --- Windows of another process ------------------------------------------------------

namespace {

struct TWindowSearch {
    DWORD processId;
    const char* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
    auto& search = *reinterpret_cast<TWindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != search.processId) return TRUE;
    if (search.className && ClassName(hwnd) != search.className) return TRUE;
    try {
        search.found.push_back(hwnd);
    } catch (...) {
        return FALSE; // nothing may unwind into EnumWindows
    }
    return TRUE;
}

} // namespace

std::vector<HWND> TopLevelWindows(DWORD processId, const char* className) {
    TWindowSearch search{processId, className, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string ClassName(HWND hwnd) {
    char name[256];
    int n = GetClassNameA(hwnd, name, sizeof name);
    return std::string(name, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string Text(HWND hwnd) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                             &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kSendTimeoutMs, &copied))
        return {};
    text.resize(copied < length ? copied : length);
    return Utf8Of(text);
}

namespace {
// The watches of this thread by hook; WinEvent callbacks carry no context of their own.
thread_local std::vector<std::pair<HWINEVENTHOOK, TWindowCreationWatch*>> watches;
} // namespace

TWindowCreationWatch::TWindowCreationWatch(DWORD processId)
    : hook_(SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, OnEvent, processId,
                            0, WINEVENT_OUTOFCONTEXT)) {
    if (hook_) watches.emplace_back(hook_, this);
}

TWindowCreationWatch::~TWindowCreationWatch() {
    if (!hook_) return;
    UnhookWinEvent(hook_);
    std::erase_if(watches, [&](const auto& w) { return w.first == hook_; });
}

void CALLBACK TWindowCreationWatch::OnEvent(HWINEVENTHOOK hook, DWORD, HWND hwnd, LONG object, LONG,
                                            DWORD, DWORD) {
    if (object != OBJID_WINDOW) return;
    try {
        for (auto& [h, watch] : watches)
            if (h == hook) watch->created_.push_back(ClassName(hwnd));
    } catch (...) {
        // Nothing may unwind into Windows; a lost record shows as a failed check.
    }
}

// --- The program under test ----------------------------------------------------------

TQuilloraProcess::~TQuilloraProcess() {
    Kill();
    if (pi_.hThread) CloseHandle(pi_.hThread);
    if (pi_.hProcess) CloseHandle(pi_.hProcess);
}

bool TQuilloraProcess::Start(const std::string& args, const TStartOptions& options) {
    if (pi_.hProcess) {
        Kill();
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
        pi_ = {};
    }
    window_ = nullptr;
    std::string exe = options.exe.empty() ? QuilloraExe() : options.exe;
    std::string commandLine = "\"" + exe + "\"";
    if (!args.empty()) commandLine += " " + args;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (options.showWindow != SW_SHOWDEFAULT) {
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = options.showWindow;
    }
    std::wstring wideCommandLine = Utf16Of(commandLine);
    if (!CreateProcessW(Utf16Of(exe).c_str(), wideCommandLine.data(), nullptr, nullptr, FALSE,
                        options.suspended ? CREATE_SUSPENDED : 0, nullptr, nullptr, &si, &pi_)) {
        pi_ = {};
        return false;
    }
    return true;
}

void TQuilloraProcess::Resume() {
    if (pi_.hThread) ResumeThread(pi_.hThread);
}

HWND TQuilloraProcess::WaitForWindow(DWORD timeoutMs) {
    if (!pi_.hProcess) return nullptr;
    DWORD start = GetTickCount();
    WaitForInputIdle(pi_.hProcess, timeoutMs);
    WaitUntil(
        [&] {
            if (!Running()) return true;
            for (HWND hwnd : TopLevelWindows(pi_.dwProcessId, kWindowClass))
                if (IsWindowVisible(hwnd)) {
                    window_ = hwnd;
                    return true;
                }
            return false;
        },
        timeoutMs - (Elapsed(start) < timeoutMs ? Elapsed(start) : timeoutMs));
    return window_;
}

HWND TQuilloraProcess::Focused() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(pi_.dwThreadId, &info)) return nullptr;
    return info.hwndFocus;
}

std::optional<DWORD> TQuilloraProcess::WaitForExit(DWORD timeoutMs) {
    if (!pi_.hProcess || !WaitUntil([&] { return !Running(); }, timeoutMs)) return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(pi_.hProcess, &code)) return std::nullopt;
    return code;
}

bool TQuilloraProcess::Running() const {
    return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
}

void TQuilloraProcess::Kill() {
    if (!Running()) return;
    TerminateProcess(pi_.hProcess, 255);
    WaitForSingleObject(pi_.hProcess, 5000);
}

// --- Working controls ----------------------------------------------------------------

bool SetText(HWND hwnd, const std::string& text) {
    DWORD_PTR result = 0;
    const std::wstring wide = Utf16Of(text);
    return SendMessageTimeoutW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                               SMTO_ABORTIFHUNG, kSendTimeoutMs, &result) &&
           result == TRUE;
}

void Click(HWND button) {
    PostMessageA(button, BM_CLICK, 0, 0);
}

void ClickAt(HWND window, POINT point) {
    HWND target = ChildWindowFromPointEx(window, point, CWP_SKIPINVISIBLE);
    if (!target) target = window;
    if (target != window) MapWindowPoints(window, target, &point, 1);
    const LPARAM at = MAKELPARAM(point.x, point.y);
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(target, WM_LBUTTONUP, 0, at);
}

bool IsChecked(HWND checkBox) {
    DWORD_PTR state = 0;
    return SendMessageTimeoutA(checkBox, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                               &state) &&
           state == BST_CHECKED;
}

bool IsEnabled(HWND hwnd) {
    return IsWindowEnabled(hwnd) != FALSE;
}

void PressKey(HWND target, UINT vk, unsigned modifiers) {
    // lParam as the keyboard driver fills it: repeat count 1, scan code, bit 29 while
    // Alt is down, bits 30 and 31 on release.
    auto keyData = [](UINT key, bool alt, bool up) {
        LPARAM data = 1 | static_cast<LPARAM>(MapVirtualKeyA(key, 0) << 16);
        if (alt) data |= static_cast<LPARAM>(1) << 29;
        if (up) data |= static_cast<LPARAM>(3) << 30;
        return data;
    };
    if (modifiers & kAlt) {
        PostMessageA(target, WM_SYSKEYDOWN, VK_MENU, keyData(VK_MENU, true, false));
        PostMessageA(target, WM_SYSKEYDOWN, vk, keyData(vk, true, false));
        PostMessageA(target, WM_SYSKEYUP, vk, keyData(vk, true, true));
        // Alt released after another key: no menu mode.
        PostMessageA(target, WM_KEYUP, VK_MENU, keyData(VK_MENU, false, true));
    } else {
        PostMessageA(target, WM_KEYDOWN, vk, keyData(vk, false, false));
        PostMessageA(target, WM_KEYUP, vk, keyData(vk, false, true));
    }
}

void TypeChars(HWND target, const std::string& text) {
    for (wchar_t c : Utf16Of(text))
        PostMessageW(target, WM_CHAR, static_cast<WPARAM>(c), 1);
}

// --- Message boxes -------------------------------------------------------------------

struct TMessageBoxWatcher::TState {
    DWORD processId = 0;
    int closeCommand = IDOK;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<TMessageBox> boxes;
    bool stop = false;
    std::thread thread;

    void Watch() {
        std::set<HWND> closing;
        std::unique_lock lock(mutex);
        while (!stop) {
            lock.unlock();
            for (auto it = closing.begin(); it != closing.end();)
                it = IsWindow(*it) ? std::next(it) : closing.erase(it);
            for (HWND box : TopLevelWindows(processId, "#32770")) {
                // A message box has its text in the static control 0xFFFF; other dialogs
                // (the file-open dialog) are left alone.
                HWND text = GetDlgItem(box, 0xFFFF);
                if (!text || !IsWindowVisible(box) || closing.count(box)) continue;
                TMessageBox seen{e2e::Text(box), e2e::Text(text)};
                PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(closeCommand), 0);
                closing.insert(box);
                std::lock_guard guard(mutex);
                boxes.push_back(std::move(seen));
                changed.notify_all();
            }
            lock.lock();
            changed.wait_for(lock, std::chrono::milliseconds(20), [&] { return stop; });
        }
    }
};

TMessageBoxWatcher::TMessageBoxWatcher(DWORD processId, int closeCommand) : state_(new TState) {
    state_->processId = processId;
    state_->closeCommand = closeCommand;
    state_->thread = std::thread([s = state_] { s->Watch(); });
}

TMessageBoxWatcher::~TMessageBoxWatcher() {
    {
        std::lock_guard guard(state_->mutex);
        state_->stop = true;
        state_->changed.notify_all();
    }
    state_->thread.join();
    delete state_;
}

bool TMessageBoxWatcher::WaitForBoxes(size_t count, DWORD timeoutMs) {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [&] { return state_->boxes.size() >= count; });
}

std::vector<TMessageBox> TMessageBoxWatcher::Boxes() const {
    std::lock_guard guard(state_->mutex);
    return state_->boxes;
}

// --- Stored values -------------------------------------------------------------------

std::optional<std::string> NewestRecent() {
    auto order = FindSz(HKEY_CURRENT_USER, kRecentKey, "MRUList");
    if (!order || order->empty()) return std::nullopt;
    return FindSz(HKEY_CURRENT_USER, kRecentKey, order->substr(0, 1));
}

// --- Files ---------------------------------------------------------------------------

namespace {

// Names in any script, whatever the code page.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

} // namespace

TTempFolder::TTempFolder() {
    static unsigned counter = 0;
    char temp[MAX_PATH];
    DWORD n = GetTempPathA(sizeof temp, temp);
    if (n == 0 || n >= sizeof temp) throw std::runtime_error("no temporary folder");
    std::string base = temp;
    if (base.back() != '\\') base += '\\';
    for (;;) {
        path_ = base + "quillora-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(++counter);
        if (CreateDirectoryA(path_.c_str(), nullptr)) return;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create " + path_);
    }
}

TTempFolder::~TTempFolder() {
    RemoveTree(Utf16Of(path_));
}

std::string TTempFolder::AddFile(const std::string& name, const std::string& contents) const {
    std::string path = path_ + "\\" + name;
    HANDLE file = CreateFileW(Utf16Of(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + path);
    DWORD written = 0;
    BOOL ok =
        WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != contents.size()) throw std::runtime_error("cannot write " + path);
    return path;
}

// --- The stand-in for Microsoft Access -----------------------------------------------

TFakeAccess::TFakeAccess(const std::string& exeName) : path_(folder_.Path() + "\\" + exeName) {
    if (!CopyFileW(Utf16Of(FakeAccessSource()).c_str(), Utf16Of(path_).c_str(), FALSE))
        throw std::runtime_error("cannot copy " + FakeAccessSource() + " to " + path_);
}

namespace {

// The whole contents of a file, or nothing when it cannot be opened.
std::optional<std::string> ReadRecord(const std::string& path) {
    HANDLE file = CreateFileW(Utf16Of(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string text;
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0)
        text.append(buffer, n);
    CloseHandle(file);
    return text;
}

} // namespace

std::optional<std::string> TFakeAccess::CommandLine() const {
    return ReadRecord(path_ + ".cmdline");
}

std::optional<std::string> TFakeAccess::WaitForCommandLine(DWORD timeoutMs) const {
    std::optional<std::string> line;
    WaitUntil([&] { return (line = CommandLine()).has_value(); }, timeoutMs);
    return line;
}

std::optional<std::wstring> TFakeAccess::WideCommandLine() const {
    // Written before the other record, so it is complete once that one exists.
    if (!CommandLine()) return std::nullopt;
    std::optional<std::string> bytes = ReadRecord(path_ + ".cmdlinew");
    if (!bytes) return std::nullopt;
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes->data()),
                        bytes->size() / sizeof(wchar_t));
}

std::optional<std::wstring> TFakeAccess::WaitForWideCommandLine(DWORD timeoutMs) const {
    std::optional<std::wstring> line;
    WaitUntil([&] { return (line = WideCommandLine()).has_value(); }, timeoutMs);
    return line;
}

void TFakeAccess::Reset() const {
    DeleteFileW(Utf16Of(path_ + ".cmdline").c_str());
    DeleteFileW(Utf16Of(path_ + ".cmdlinew").c_str());
}

} // namespace e2e
