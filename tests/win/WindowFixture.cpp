#include "WindowFixture.h"

#include "Application.h"
#include "StrMan.h"
#include "Text.h"

#include <functional>

// ---- watcher ----

namespace {

struct TFindState {
    DWORD process;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectDialogs(HWND hwnd, LPARAM param) {
    auto* state = reinterpret_cast<TFindState*>(param);
    char cls[16];
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == state->process && IsWindowVisible(hwnd) && GetClassNameA(hwnd, cls, sizeof cls) &&
        lstrcmpA(cls, "#32770") == 0)
        state->found.push_back(hwnd);
    return TRUE;
}

std::string WindowText(HWND hwnd) {
    char buffer[4096] = "";
    if (hwnd) GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
}

} // namespace

TBoxWatcher::TBoxWatcher() : thread_([this] { Run(); }) {}

TBoxWatcher::~TBoxWatcher() {
    stop_ = true;
    thread_.join();
}

std::vector<TSeenBox> TBoxWatcher::Seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

void TBoxWatcher::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.clear();
    handler_ = nullptr;
}

void TBoxWatcher::SetHandler(std::function<int(HWND)> handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

void TBoxWatcher::Run() {
    while (!stop_) {
        Sleep(30);
        TFindState state{GetCurrentProcessId(), {}};
        EnumWindows(CollectDialogs, reinterpret_cast<LPARAM>(&state));
        for (HWND dialog : state.found) {
            Sleep(100); // let the dialog finish its set-up
            TSeenBox box{WindowText(dialog), WindowText(GetDlgItem(dialog, 0xFFFF))};
            std::function<int(HWND)> handler;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                seen_.push_back(box);
                handler = handler_;
            }
            int command = handler ? handler(dialog) : IDOK;
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
            for (int i = 0; i < 100 && IsWindow(dialog) && IsWindowVisible(dialog); ++i)
                Sleep(20);
        }
    }
}

// ---- registry ----

void DeleteKeyTree(HKEY root, const char* path, REGSAM view) {
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_ALL_ACCESS | view, &key) != ERROR_SUCCESS) return;
    char name[512];
    for (;;) {
        DWORD size = sizeof name;
        if (RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        std::string child = std::string(path) + "\\" + name;
        DeleteKeyTree(root, child.c_str(), view);
    }
    RegCloseKey(key);
    using DeleteKeyExFn = LONG(WINAPI*)(HKEY, LPCSTR, REGSAM, DWORD);
    auto deleteEx = reinterpret_cast<DeleteKeyExFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("advapi32.dll"), "RegDeleteKeyExA")));
    if (view && deleteEx)
        deleteEx(root, path, view, 0);
    else
        RegDeleteKeyA(root, path);
}

void WriteString(HKEY root, const char* path, const char* name, const std::string& value,
                 REGSAM view) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_WRITE | view, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

void WriteDword(HKEY root, const char* path, const char* name, DWORD value) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

std::string ReadString(HKEY root, const char* path, const char* name) {
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    char buffer[4096] = "";
    DWORD size = sizeof buffer - 1, type = 0;
    LONG status =
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_SZ ? std::string(buffer) : std::string();
}

bool KeyExists(HKEY root, const char* path) {
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// ---- temporary files ----

std::string TTempDir::MakeFile(const std::string& name, size_t size) const {
    return folder_.AddFile(name, std::string(size, 'x'));
}

std::string TTempDir::MakeDir(const std::string& name) const {
    std::string full = Path() + "\\" + name;
    CreateDirectoryA(full.c_str(), nullptr);
    return full;
}

// ---- fixture ----

TBoxWatcher* WindowTest::watcher_ = nullptr;

void WindowTest::SetUpTestSuite() {
    if (!StringManager) StrManInitialize(CharUpperBlock, ProcessCodePage());
    Application.Initialize();
    Application.SetTitle("Quillora");
    if (!watcher_) watcher_ = new TBoxWatcher; // lives for the whole test program
}

void WindowTest::SetUp() {
    DeleteKeyTree(HKEY_CURRENT_USER, "Software\\Corvenna\\Quillora");
    watcher_->Clear();
}

void WindowTest::TearDown() {
    Close();
    form_.reset();
    Vessarin = nullptr;
    // The window's end posted a quit message that belongs to no loop here.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    watcher_->Clear();
}

TVessarin& WindowTest::Open() {
    form_ = std::make_unique<TVessarin>();
    Vessarin = form_.get();
    Application.CreateForm(*form_);
    SetForegroundWindow(form_->Handle());
    Pump();
    return *form_;
}

void WindowTest::Pump() {
    for (int round = 0; round < 5; ++round) {
        Application.ProcessMessages();
        Sleep(10);
    }
}

void WindowTest::Close() {
    if (WindowExists()) {
        SendMessageA(form_->Handle(), WM_CLOSE, 0, 0);
        Pump();
    }
}

void WindowTest::Key(UINT vk, bool shift) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    HWND target = GetFocus() ? GetFocus() : form_->Handle();
    PostMessageA(target, WM_KEYDOWN, vk, 1);
    PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
    Pump();
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
}

void WindowTest::AltKey(char letter) {
    HWND target = GetFocus() ? GetFocus() : form_->Handle();
    PostMessageA(target, WM_SYSCHAR, static_cast<WPARAM>(letter), 1 | (1 << 29));
    Pump();
}

void WindowTest::Char(char c) {
    HWND target = GetFocus() ? GetFocus() : form_->Handle();
    PostMessageA(target, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
    Pump();
}

void WindowTest::TypeInto(HWND edit, const std::string& text) {
    for (char c : text) {
        PostMessageA(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
        Pump();
    }
}
