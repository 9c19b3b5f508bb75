#include "WindowFixture.h"

#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>

#include "Application.h"
#include "Com.h"
#include "StrMan.h"
#include "Text.h"

#include <algorithm>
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

} // namespace

std::wstring WideWindowText(HWND hwnd) {
    if (!hwnd) return {};
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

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
            TSeenBox box{Utf8Of(WideWindowText(dialog)),
                         Utf8Of(WideWindowText(GetDlgItem(dialog, 0xFFFF)))};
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

// ---- temporary files ----

std::string TTempDir::MakeFile(const std::string& name, size_t size) const {
    return folder_.AddFile(name, std::string(size, 'x'));
}

std::string TTempDir::MakeDir(const std::string& name) const {
    std::string full = Path() + "\\" + name;
    CreateDirectoryW(Utf16Of(full).c_str(), nullptr);
    return full;
}

std::wstring TTempDir::MakeWideFile(const std::wstring& folder, const std::wstring& name,
                                    size_t size) const {
    std::wstring full = Utf16Of(Path());
    if (!folder.empty()) {
        full += L"\\" + folder;
        CreateDirectoryW(full.c_str(), nullptr);
    }
    full += L"\\" + name;
    HANDLE file = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << Utf8Of(full);
    if (file == INVALID_HANDLE_VALUE) return full;
    const std::string bytes(size, 'x');
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return full;
}

// ---- fixture ----

TBoxWatcher* WindowTest::watcher_ = nullptr;

void WindowTest::SetUpTestSuite() {
    if (!StringManager) StrManInitialize(CharUpperBlock);
    Application.Initialize();
    Application.SetTitle("Quillora");
    if (!watcher_) watcher_ = new TBoxWatcher;
}

// The watcher's thread ends with the suite: none of the test program's threads may
// outlive it.
void WindowTest::TearDownTestSuite() {
    delete watcher_;
    watcher_ = nullptr;
}

void WindowTest::SetUp() {
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    watcher_->Clear();
}

void WindowTest::TearDown() {
    Close();
    form_.reset();
    Vessarin = nullptr;
    // As the program does at its end.
    LeaveApartment();
    // The window's end posted a quit message that belongs to no loop here.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    watcher_->Clear();
}

TVessarin& WindowTest::Open() {
    return Open(std::make_unique<TVessarin>());
}

TVessarin& WindowTest::Open(std::unique_ptr<TVessarin> form) {
    form_ = std::move(form);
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
    // The answers of look-ups come from threads of their own, as posted messages.
    for (int waited = 0; !holdsLookUps_ && WindowExists() && form_->LookUpsWaiting() != 0 &&
                         waited < 10000;
         waited += 5) {
        Sleep(5);
        Application.ProcessMessages();
    }
    if (!holdsLookUps_ && WindowExists()) Application.ProcessMessages();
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

void WindowTest::AltKey(wchar_t letter) {
    HWND target = GetFocus() ? GetFocus() : form_->Handle();
    PostMessageW(target, WM_SYSCHAR, static_cast<WPARAM>(letter), 1 | (1 << 29));
    Pump();
}

void WindowTest::Char(wchar_t c) {
    HWND target = GetFocus() ? GetFocus() : form_->Handle();
    PostMessageW(target, WM_CHAR, static_cast<WPARAM>(c), 1);
    Pump();
}

void WindowTest::TypeInto(HWND edit, const std::wstring& text) {
    for (wchar_t c : text) {
        PostMessageW(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
        Pump();
    }
}

void WindowTest::Mouse(UINT msg, WPARAM keys, POINT at) {
    HWND form = form_->Handle();
    HWND target = GetCapture();
    if (!target) target = ChildWindowFromPointEx(form, at, CWP_SKIPINVISIBLE);
    if (!target) target = form;
    MapWindowPoints(form, target, &at, 1);
    SendMessageA(target, msg, keys, MAKELPARAM(at.x, at.y));
}

TDialogVisit WindowTest::Browse(TSpeedButton& button, const std::wstring& pick, int filter) {
    auto visit = std::make_shared<TDialogVisit>();
    auto guard = std::make_shared<std::mutex>();
    watcher_->SetHandler([visit, guard, pick, filter](HWND dialog) {
        std::lock_guard<std::mutex> lock(*guard);
        ++visit->count;
        // The dialog of the W calls answers its own messages in UTF-16.
        wchar_t folder[MAX_PATH * 4] = L"";
        SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH * 4, reinterpret_cast<LPARAM>(folder));
        visit->folder = Utf8Of(folder);
        HWND filters = GetDlgItem(dialog, cmb1);
        visit->filterShown = Utf8Of(WideWindowText(filters));
        if (filter >= 0) {
            SendMessageW(filters, CB_SETCURSEL, static_cast<WPARAM>(filter), 0);
            // What the combo box reports when the user picks an entry.
            for (int code : {CBN_SELCHANGE, CBN_SELENDOK})
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, code),
                             reinterpret_cast<LPARAM>(filters));
        }
        if (pick.empty()) return IDCANCEL;
        HWND name = GetDlgItem(dialog, edt1);
        if (!name) name = GetDlgItem(dialog, cmb13);
        SetWindowTextW(name, pick.c_str());
        return IDOK;
    });
    RECT r = button.Bounds().Rect();
    POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, at);
    Mouse(WM_LBUTTONUP, 0, at);
    Pump();
    watcher_->SetHandler(nullptr);
    std::lock_guard<std::mutex> lock(*guard);
    return *visit;
}

// ---- what the window shows ----

std::vector<DWORD> PixelsDrawn(int width, int height, const std::function<void(HDC)>& draw) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    draw(dc);
    GdiFlush();
    const auto* first = static_cast<const DWORD*>(bits);
    std::vector<DWORD> pixels(first, first + static_cast<size_t>(width) * height);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

void SetLastWriteLocal(const std::wstring& path, const SYSTEMTIME& local) {
    SYSTEMTIME utc;
    FILETIME time;
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &time));
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
    CloseHandle(file);
}

RECT RectInParent(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

HGLOBAL MakeDrop(const std::vector<std::wstring>& paths) {
    size_t size = sizeof(DROPFILES) + sizeof(wchar_t);
    for (const std::wstring& p : paths)
        size += (p.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->pt = POINT{20, 20};
    files->fNC = FALSE;
    files->fWide = TRUE;
    auto* at = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(files) + sizeof(DROPFILES));
    for (const std::wstring& p : paths) {
        memcpy(at, p.c_str(), (p.size() + 1) * sizeof(wchar_t));
        at += p.size() + 1;
    }
    GlobalUnlock(memory);
    return memory;
}

std::wstring ExpectedSummary(const SYSTEMTIME& local, const std::wstring& sizeText) {
    return ExpectedSummary(local, L"Size:", sizeText);
}

std::wstring ExpectedSummary(const SYSTEMTIME& local, const std::wstring& sizeWord,
                             const std::wstring& sizeText) {
    wchar_t date[128] = L"", time[64] = L"";
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &local, nullptr, date, 128);
    GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &local, nullptr, time, 64);
    return std::wstring(date) + L"\t  " + time + L"            " + sizeWord + L" " + sizeText;
}

static std::wstring UserLocaleText(LCTYPE type) {
    wchar_t text[16] = L"";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 16);
    return text;
}

std::wstring UserThousandSeparator() {
    return UserLocaleText(LOCALE_STHOUSAND);
}

std::wstring UserDecimalSeparator() {
    return UserLocaleText(LOCALE_SDECIMAL);
}

void WindowTest::ExpectLabelShows(TLabel& label, const std::wstring& text) {
    SCOPED_TRACE(label.Name());
    // The labels in question take the window font, as the buttons do.
    auto font = reinterpret_cast<HFONT>(SendMessageA(form_->cmdClose.Handle(), WM_GETFONT, 0, 0));
    const UINT format = DT_EXPANDTABS | DT_SINGLELINE | DT_NOCLIP | DT_LEFT | DT_TOP;
    RECT client;
    GetClientRect(form_->Handle(), &client);
    const int width = client.right, height = client.bottom;

    // Draws on white into a fresh bitmap of the client area.
    auto render = [&](const std::function<void(HDC)>& draw) {
        return PixelsDrawn(width, height, [&](HDC dc) {
            RECT all{0, 0, width, height};
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            draw(dc);
        });
    };

    RECT measured{0, 0, 0, 0};
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    DrawTextW(screen, text.c_str(), -1, &measured, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(label.Bounds().width, measured.right);
    EXPECT_EQ(label.Bounds().height, measured.bottom);

    const std::vector<DWORD> painted = render([&](HDC dc) { label.Paint(dc); });
    const std::vector<DWORD> expected = render([&](HDC dc) {
        RECT r = label.Bounds().Rect();
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        SelectObject(dc, font);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, text.c_str(), -1, &r, format);
    });
    size_t differing = 0;
    for (size_t i = 0; i < painted.size(); ++i)
        differing += painted[i] != expected[i];
    EXPECT_EQ(differing, 0u) << "pixels that differ from the system's drawing of the text";
    const DWORD face = expected[static_cast<size_t>(label.Bounds().top) * width +
                                static_cast<size_t>(label.Bounds().left)];
    EXPECT_GT(std::count_if(expected.begin(), expected.end(),
                            [&](DWORD p) { return p != face && p != 0x00FFFFFF; }),
              0)
        << "the text leaves marks";
}
