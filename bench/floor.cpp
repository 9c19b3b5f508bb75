// The floor for the start-up benchmark: the launcher window as Windows alone makes it.
// The same frame, windowed controls, fonts, hints and manifest, from the same layout
// table, and no logic: no settings, files or painting of its own. What quillora.exe
// costs above this is what its own code costs.
//
// Built twice: floor.exe leaves the side picture out; floor_picture.exe (FLOOR_PICTURE)
// shows it, decoded by the platform's picture loader and painted step for step as the
// launcher does, so that its load and paint cost no less than the launcher's.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#ifdef FLOOR_PICTURE
#include <ocidl.h>
#include <olectl.h>
#endif

#include "LayoutTable.h"

namespace {

// The data of the launcher window's rows; none of its handlers or members.
struct TFloorRow {
    TKind kind;
    int left, top, width, height;
    TText text;
    unsigned flags;
    int tabOrder;
    int id;
    TText hint;
};
#define FLOOR_ROW(member, left, top, width, height, text, flags, tab, id, hint, event, focus)      \
    {decltype(TVessarin::member)::kKind, left, top, width, height, text, flags, tab, id, hint},
const TFloorRow kRows[] = {QUILLORA_LAYOUT(FLOOR_ROW)};
#undef FLOOR_ROW

// A row's text from the string tables in the user's language, as the launcher takes it.
std::string FloorText(HINSTANCE instance, const TText& text) {
    if (!text.id) return text.fixed ? text.fixed : "";
    const WCHAR* wide = nullptr;
    int length = LoadStringW(instance, text.id, reinterpret_cast<LPWSTR>(&wide), 0);
    if (length <= 0 || !wide) return {};
    int size = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, length, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

#ifdef FLOOR_PICTURE

constexpr UINT_PTR kPictureTimer = 1;
HBITMAP picture = nullptr;
RECT pictureArea{};

// A function of a DLL loaded by its full path in the system folder, as the launcher
// loads the picture support.
template <typename F> F SystemProc(const char* dll, const char* name) {
    char path[MAX_PATH];
    UINT length = GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length + 1 + lstrlenA(dll) >= MAX_PATH) return nullptr;
    path[length] = '\\';
    lstrcpyA(path + length + 1, dll);
    HMODULE module = LoadLibraryA(path);
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

// The launcher's steps: the resource copied into movable memory, a stream on it, the
// picture decoded, and a copy of its bitmap kept once the picture is released.
HBITMAP LoadPicture() {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC info = FindResourceA(module, "SIDEPICTURE", MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    DWORD size = info ? SizeofResource(module, info) : 0;
    if (!data || !size) return nullptr;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy) return nullptr;
    if (void* p = GlobalLock(copy)) {
        CopyMemory(p, data, size);
        GlobalUnlock(copy);
    }
    using CreateStreamFn = HRESULT(WINAPI*)(HGLOBAL, BOOL, IStream**);
    using LoadPictureFn = HRESULT(WINAPI*)(IStream*, LONG, BOOL, REFIID, void**);
    auto createStream = SystemProc<CreateStreamFn>("ole32.dll", "CreateStreamOnHGlobal");
    auto loadPicture = SystemProc<LoadPictureFn>("oleaut32.dll", "OleLoadPicture");
    HBITMAP result = nullptr;
    IStream* stream = nullptr;
    if (createStream && loadPicture && SUCCEEDED(createStream(copy, FALSE, &stream))) {
        IPicture* decoded = nullptr;
        if (SUCCEEDED(loadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture,
                                  reinterpret_cast<void**>(&decoded))) &&
            decoded) {
            OLE_HANDLE handle = 0;
            if (SUCCEEDED(decoded->get_Handle(&handle)))
                result = static_cast<HBITMAP>(
                    CopyImage(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP,
                              0, 0, 0));
            decoded->Release();
        }
        stream->Release();
    }
    GlobalFree(copy);
    return result;
}

// From its top-left corner at its own size, clipped to the control.
void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT clip;
    BITMAP bm{};
    if (picture && IntersectRect(&clip, &pictureArea, &ps.rcPaint) &&
        GetObjectA(picture, sizeof bm, &bm)) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, picture);
        const int width = pictureArea.right - pictureArea.left;
        const int height = pictureArea.bottom - pictureArea.top;
        BitBlt(dc, pictureArea.left, pictureArea.top, bm.bmWidth < width ? bm.bmWidth : width,
               bm.bmHeight < height ? bm.bmHeight : height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    EndPaint(hwnd, &ps);
}

#endif

LRESULT CALLBACK FloorWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DESTROY: PostQuitMessage(0); return 0;
#ifdef FLOOR_PICTURE
    case WM_TIMER:
        if (wParam == kPictureTimer) {
            KillTimer(hwnd, kPictureTimer);
            picture = LoadPicture();
            InvalidateRect(hwnd, &pictureArea, FALSE);
        }
        return 0;
    case WM_PAINT: Paint(hwnd); return 0;
#endif
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    // The window's two type sizes: the small one is the copyright's and the version's.
    // The language's first face, which is the one installed where the launcher runs.
    std::string face = FloorText(instance, kDesign.fontFaces);
    face.resize(face.find(';') == std::string::npos ? face.size() : face.find(';'));
    HFONT font =
        CreateFontA(-std::atoi(FloorText(instance, kDesign.fontHeight).c_str()), 0, 0, 0, FW_NORMAL,
                    0, 0, 0, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
    HFONT smallFont = CreateFontA(-std::atoi(FloorText(instance, kDesign.smallFontHeight).c_str()),
                                  0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                  DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());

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
#ifdef FLOOR_PICTURE
        if (def.kind == TKind::Image)
            pictureArea = {def.left, def.top, def.left + def.width, def.top + def.height};
#endif
        // The same system windows as the controls make; the rest is painted by the
        // program itself and is not part of the floor.
        const TSystemWindow made = SystemWindowOf(def.kind, def.flags, def.tabOrder);
        if (!made.className) continue;
        HWND control = CreateWindowExA(
            made.exStyle, made.className, FloorText(instance, def.text).c_str(), made.style,
            def.left, def.top, def.width, def.height, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(def.id)), instance, nullptr);
        SendMessageA(control, WM_SETFONT,
                     reinterpret_cast<WPARAM>((def.flags & lfSmallGrayFont) ? smallFont : font),
                     FALSE);
        if (def.hint.Empty()) continue;
        std::string hint = FloorText(instance, def.hint);
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window;
        tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = hint.data();
        SendMessageA(hints, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    ShowWindow(window, SW_SHOW);
#ifdef FLOOR_PICTURE
    // As the launcher: decoded once the window takes input.
    SetTimer(window, kPictureTimer, USER_TIMER_MINIMUM, nullptr);
#endif
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
