#include "Forms.h"

#include "Errors.h"
#include "Text.h"

TForm::~TForm() {
    if (handle_) DestroyWindow(handle_);
    if (events_.destroyed) events_.destroyed(*this);
}

void TForm::HandleCurrentException() noexcept {
    // Without an application the error cannot be shown; it still stops here.
    if (events_.error) events_.error();
}

// The class's icon in a size the system shows: the icon's own image of that size. Each is
// loaded alone, and the class keeps it as long as the process runs: a shared load would
// answer the second size with the image of the first.
static HICON ClassIcon(const char* name, int widthMetric, int heightMetric) {
    return name ? static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON,
                                                GetSystemMetrics(widthMetric),
                                                GetSystemMetrics(heightMetric), 0))
                : nullptr;
}

void TForm::CreateHandle(const char* className, const char* caption, DWORD style, DWORD exStyle,
                         int width, int height, const char* icon) {
    // A window of the W calls: its texts, and the characters its keys bring, are UTF-16
    // whatever the process code page.
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring name = Utf16(className);
    WNDCLASSEXW wc{};
    if (!GetClassInfoExW(instance, name.c_str(), &wc)) {
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = StaticWndProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = name.c_str();
        wc.hIcon = ClassIcon(icon, SM_CXICON, SM_CYICON);
        wc.hIconSm = ClassIcon(icon, SM_CXSMICON, SM_CYSMICON);
        if (!RegisterClassExW(&wc)) RaiseLastOSError();
    }
    SetLastError(ERROR_SUCCESS);
    if (!CreateWindowExW(exStyle, name.c_str(), Utf16(caption).c_str(), style, CW_USEDEFAULT,
                         CW_USEDEFAULT, width, height, nullptr, nullptr, instance, this))
        RaiseLastOSError();
}

void TForm::Close() {
    if (handle_) SendMessageA(handle_, WM_CLOSE, 0, 0);
}

void TForm::DestroyHandle() {
    if (handle_) DestroyWindow(handle_);
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) {
        TCloseAction action = caFree;
        DoClose(action);
        // A form that goes is destroyed: hiding or minimising instead is no way to end
        // a program whose form it is.
        if (action != caNone) DestroyWindow(handle_);
        return 0;
    }
    return DefWindowProcW(handle_, msg, wParam, lParam);
}

LRESULT CALLBACK TForm::StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TForm* form;
    if (msg == WM_NCCREATE) {
        form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->handle_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    } else {
        form = reinterpret_cast<TForm*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    if (!form) return DefWindowProcW(hwnd, msg, wParam, lParam);

    LRESULT result = 0;
    try {
        result = form->WndProc(msg, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through Windows' frames: the error ends the handler and
        // is shown, and the message loop goes on.
        form->HandleCurrentException();
    }
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        form->handle_ = nullptr;
        if (form->events_.closed) form->events_.closed(*form);
    }
    return result;
}
