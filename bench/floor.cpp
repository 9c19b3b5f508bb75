// The floor for the start-up benchmark: the launcher window as Windows alone makes it.
// The same frame, windowed controls, fonts, hints and manifest, from the same layout
// table, and no logic: no settings, files, pictures or painting of its own. What
// quillora.exe costs above this is what its own code costs.
#include <windows.h>
#include <commctrl.h>

#include "LayoutTable.h"

namespace {

// The data of the launcher window's rows; none of its handlers or members.
struct TFloorRow {
    TKind kind;
    int left, top, width, height;
    const char* text;
    unsigned flags;
    int tabOrder;
    int id;
    const char* hint;
};
#define FLOOR_ROW(member, left, top, width, height, text, flags, tab, id, hint, event, focus)      \
    {decltype(TVessarin::member)::kKind, left, top, width, height, text, flags, tab, id, hint},
const TFloorRow kRows[] = {QUILLORA_LAYOUT(FLOOR_ROW)};
#undef FLOOR_ROW

LRESULT CALLBACK FloorWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    // The window's two type sizes: the small one is the copyright's and the version's.
    HFONT font = CreateFontA(-kDesign.fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                             DEFAULT_QUALITY, DEFAULT_PITCH, kDesign.fontName);
    HFONT smallFont =
        CreateFontA(-kDesign.smallFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                    DEFAULT_QUALITY, DEFAULT_PITCH, kDesign.fontName);

    WNDCLASSA wc{};
    wc.lpfnWndProc = FloorWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "FloorWindow";
    if (!RegisterClassA(&wc)) return 1;
    RECT r{0, 0, kDesign.clientWidth, kDesign.clientHeight};
    AdjustWindowRectEx(&r, kFormStyle, FALSE, 0);
    HWND window =
        CreateWindowExA(0, "FloorWindow", kDesign.caption, kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;

    HWND hints = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window,
                                 nullptr, instance, nullptr);
    for (const TFloorRow& def : kRows) {
        // The same system windows as the controls make; the rest is painted by the
        // program itself and is not part of the floor.
        const TSystemWindow made = SystemWindowOf(def.kind, def.flags, def.tabOrder);
        if (!made.className) continue;
        HWND control = CreateWindowExA(made.exStyle, made.className, def.text, made.style, def.left,
                                       def.top, def.width, def.height, window,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(def.id)),
                                       instance, nullptr);
        SendMessageA(control, WM_SETFONT,
                     reinterpret_cast<WPARAM>((def.flags & lfSmallGrayFont) ? smallFont : font),
                     FALSE);
        if (!def.hint) continue;
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window;
        tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = const_cast<char*>(def.hint);
        SendMessageA(hints, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    ShowWindow(window, SW_SHOW);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
