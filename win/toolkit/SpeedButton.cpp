#include "SpeedButton.h"

#include <commctrl.h>
#include <windowsx.h>

#include "Dynamic.h"

namespace {

// Visual styles are looked up at run time: uxtheme is missing before Windows XP.
struct TTheme {
    using OpenFn = HANDLE(WINAPI*)(HWND, LPCWSTR);
    using CloseFn = HRESULT(WINAPI*)(HANDLE);
    using DrawFn = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);
    using ActiveFn = BOOL(WINAPI*)();
    OpenFn open;
    CloseFn close;
    DrawFn draw;
    ActiveFn appThemed;

    TTheme()
        : open(ProcAddress<OpenFn>("uxtheme.dll", "OpenThemeData")),
          close(ProcAddress<CloseFn>("uxtheme.dll", "CloseThemeData")),
          draw(ProcAddress<DrawFn>("uxtheme.dll", "DrawThemeBackground")),
          appThemed(ProcAddress<ActiveFn>("uxtheme.dll", "IsAppThemed")) {}
    // Draws a toolbar button face in the current style; false when no style is active.
    bool DrawToolbarButton(HWND owner, HDC dc, const RECT& r, int state) const {
        if (!open || !close || !draw || !appThemed || !appThemed()) return false;
        HANDLE theme = open(owner, L"TOOLBAR");
        if (!theme) return false;
        draw(theme, dc, 1 /* TP_BUTTON */, state, &r, nullptr);
        close(theme);
        return true;
    }
};

const TTheme& Theme() {
    static const TTheme theme;
    return theme;
}

} // namespace

void TSpeedButton::Create(HWND form, const TControlParams& params) {
    TWinControl::Create(form, params);
    glyph_ = params.glyph;
    margin_ = params.glyphMargin;
    int cx = 0, cy = 0;
    if (glyph_ && ImageList_GetIconSize(glyph_, &cx, &cy)) glyphSize_ = {cx, cy};
    // The system's button would take the focus on a press: the mouse is ours.
    SetWindowSubclass(Handle(), MouseProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

TSpeedButton::~TSpeedButton() {
    // Its window may outlive it a moment, until the form's window goes.
    if (Handle() && IsWindow(Handle())) RemoveWindowSubclass(Handle(), MouseProc, 0);
}

void TSpeedButton::Click() {
    Fire(OnClick);
}

void TSpeedButton::Notify(int code) {
    if (code == BN_CLICKED) Click();
}

void TSpeedButton::Clicked() {
    SendMessageA(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(Id(), BN_CLICKED),
                 reinterpret_cast<LPARAM>(Handle()));
}

void TSpeedButton::SetLook(bool down, bool hot) {
    if (down == down_ && hot == hot_) return;
    down_ = down;
    hot_ = hot;
    InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT CALLBACK TSpeedButton::MouseProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self) {
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, MouseProc, 0);
    // Nothing here throws: a click reaches the form's handler through WM_COMMAND.
    return reinterpret_cast<TSpeedButton*>(self)->Mouse(msg, wParam, lParam);
}

LRESULT TSpeedButton::Mouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    RECT client;
    GetClientRect(Handle(), &client);
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const bool inside = PtInRect(&client, p) != FALSE;
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (Enabled()) {
            pressing_ = true;
            SetCapture(Handle());
            SetLook(true, true);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (!tracking_) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
            tracking_ = TrackMouseEvent(&track) != FALSE;
        }
        SetLook(pressing_ && inside, inside);
        return 0;
    case WM_LBUTTONUP:
        if (!pressing_) return 0;
        pressing_ = false;
        ReleaseCapture();
        SetLook(false, inside);
        if (inside) Clicked();
        return 0;
    case WM_CAPTURECHANGED:
        if (pressing_) {
            pressing_ = false;
            SetLook(false, false);
        }
        return 0;
    case WM_MOUSELEAVE:
        tracking_ = false;
        if (!pressing_) SetLook(false, false);
        return 0;
    case BM_CLICK:
        // Pressed by assistive technology or a program.
        if (Enabled()) Clicked();
        return 0;
    default: return DefSubclassProc(Handle(), msg, wParam, lParam);
    }
}

void TSpeedButton::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool enabled = !(item.itemState & ODS_DISABLED);
    // The face lies on the form's colour, as the flat button always did.
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    // Toolbar button states: 1 normal, 2 hot, 3 pressed, 4 disabled.
    int state = !enabled ? 4 : down_ ? 3 : hot_ ? 2 : 1;
    if (!Theme().DrawToolbarButton(Handle(), dc, r, state))
        DrawEdge(dc, &r, down_ ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (!glyph_) return;
    int x = r.left + 1 + margin_; // the face starts inside the 1-pixel frame
    int y = r.top + (r.bottom - r.top - glyphSize_.cy) / 2;
    if (down_) ++x, ++y;
    // In a mirrored form the glyph keeps its orientation: the folder is not flipped.
    const DWORD layout = GetLayout(dc);
    if (layout & LAYOUT_RTL) SetLayout(dc, layout | LAYOUT_BITMAPORIENTATIONPRESERVED);
    if (enabled) {
        ImageList_Draw(glyph_, 0, dc, x, y, ILD_TRANSPARENT);
    } else {
        // The glyph's shape embossed in the 3-D colours, as the system draws disabled
        // images.
        HICON icon = ImageList_GetIcon(glyph_, 0, ILD_NORMAL);
        DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, glyphSize_.cx,
                   glyphSize_.cy, DST_ICON | DSS_DISABLED);
        DestroyIcon(icon);
    }
    if (layout & LAYOUT_RTL) SetLayout(dc, layout);
}
