#include "WinControl.h"

#include <vector>

#include "Errors.h"

void TWinControl::Create(HWND form, const TControlParams& params) {
    const TBounds& b = params.bounds;
    id_ = params.id;
    TSystemWindow window = SystemWindowOf(Kind(), params.flags, params.tabOrder);
    // The program's texts read from right to left where the language does; a path in a
    // box reads as the path it is.
    if (params.rightToLeft && Kind() != TKind::Edit && Kind() != TKind::ComboBox)
        window.exStyle |= WS_EX_RTLREADING;
    SetLastError(ERROR_SUCCESS);
    handle_ = CreateWindowExW(window.exStyle, Utf16(window.className).c_str(),
                              Utf16(params.text).c_str(), window.style, b.left, b.top, b.width,
                              b.height, form, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                              GetModuleHandleW(nullptr), nullptr);
    if (!handle_) RaiseLastOSError();
    if (params.rightToLeft && (Kind() == TKind::Edit || Kind() == TKind::ComboBox))
        KeepLeftToRight();
    TControl::Create(form, params);
}

void TWinControl::Place(const TControlParams& params) {
    TControl::Place(params);
    const TBounds& b = Bounds();
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(params.font), FALSE);
    SetWindowPos(handle_, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::SetText(const std::wstring& text) {
    SetWindowTextW(handle_, text.c_str());
}

void TWinControl::KeepLeftToRight() {
    // A box that holds a path stands where the mirrored form puts it, but is not itself
    // mirrored: a path reads from left to right in every language, as Windows' file
    // dialogs show it. A combo box's field and list are windows of their own.
    std::vector<HWND> windows{handle_};
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (Kind() == TKind::ComboBox && GetComboBoxInfo(handle_, &info))
        windows.insert(windows.end(), {info.hwndItem, info.hwndList});
    for (HWND hwnd : windows)
        if (hwnd)
            SetWindowLongPtrW(hwnd, GWL_EXSTYLE,
                              GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & ~LONG_PTR{WS_EX_LAYOUTRTL});
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

std::wstring TWinControl::WideCaption() const {
    const int length = GetWindowTextLengthW(handle_);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(handle_, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void TWinControl::SetCaption(const std::string& caption) {
    SetWindowTextW(handle_, Utf16(caption).c_str());
}

void TWinControl::Paint(HDC dc) {
    // Drawn at the origin of a bitmap of its own that holds what lies beneath it, then
    // copied back: a control clips its drawing to its client area in device
    // coordinates.
    RECT r;
    GetWindowRect(handle_, &r);
    MapWindowPoints(nullptr, GetParent(handle_), reinterpret_cast<POINT*>(&r), 2);
    const int width = r.right - r.left, height = r.bottom - r.top;
    UniqueMemoryDC memory(CreateCompatibleDC(dc));
    UniqueBitmap bitmap(CreateCompatibleBitmap(dc, width, height));
    TSelected selected(memory.get(), bitmap.get());
    // A mirrored form's control prints mirrored; the bitmap must be in place first.
    if (GetLayout(dc) & LAYOUT_RTL) SetLayout(memory.get(), LAYOUT_RTL);
    BitBlt(memory.get(), 0, 0, width, height, dc, r.left, r.top, SRCCOPY);
    SendMessageA(handle_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.get()), PRF_CLIENT);
    BitBlt(dc, r.left, r.top, width, height, memory.get(), 0, 0, SRCCOPY);
}

bool TWinControl::Focused() const {
    HWND focus = GetFocus();
    return focus && (focus == handle_ || IsChild(handle_, focus));
}
