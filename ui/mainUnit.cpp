#include "mainUnit.h"

#include "ControlIds.h"

TVessarin* Vessarin = nullptr;

void TVessarin::Create() {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT r{0, 0, 436, 203};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
    CreateHandle(QUILLORA_WINDOW_CLASS, "Quillora", style, 0, r.right - r.left, r.bottom - r.top,
                 icon);
    int w = r.right - r.left, h = r.bottom - r.top;
    int left = (GetSystemMetrics(SM_CXVIRTUALSCREEN) - w) / 2;
    int top = (GetSystemMetrics(SM_CYVIRTUALSCREEN) - h) / 2;
    SetWindowPos(Handle(), nullptr, left < 0 ? 0 : left, top < 0 ? 0 : top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(Handle(), SW_SHOW);
}

LRESULT TVessarin::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return TForm::WndProc(msg, wParam, lParam);
    }
}
