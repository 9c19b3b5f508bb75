#include "Controls.h"

#include <commctrl.h>

#include "Dynamic.h"
#include "Text.h"

char TControl::AcceleratorOf(const std::string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return caption[i + 1];
        ++i; // "&&" is a plain ampersand
    }
    return 0;
}

// ---- windowed controls ----

void TWinControl::CreateHandle(HWND parent, int id, const char* className, const char* text,
                               DWORD style, DWORD exStyle, HFONT font) {
    const TBounds& b = Bounds();
    id_ = id;
    handle_ = CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, b.left,
                              b.top, b.width, b.height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleA(nullptr), nullptr);
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void TWinControl::SetBounds(const TBounds& bounds) {
    TControl::SetBounds(bounds);
    if (handle_)
        SetWindowPos(handle_, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string TWinControl::Text() const {
    int length = GetWindowTextLengthA(handle_);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(handle_, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void TWinControl::SetText(const std::string& text) {
    SetWindowTextA(handle_, text.c_str());
}

bool TWinControl::Focused() const {
    HWND focus = GetFocus();
    return focus && (focus == handle_ || IsChild(handle_, focus));
}

void TComboBox::AddItem(const std::string& text) {
    SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string TComboBox::Item(int index) const {
    LRESULT length = SendMessageA(Handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    LRESULT copied = SendMessageA(Handle(), CB_GETLBTEXT, static_cast<WPARAM>(index),
                                  reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

void TComboBox::SetDropDownCount(int rows) {
    dropDownCount_ = rows;
    ApplyDropDownHeight();
}

void TComboBox::SetItemHeight(int height) {
    itemHeight_ = height;
    SendMessageA(Handle(), CB_SETITEMHEIGHT, 0, height);
    ApplyDropDownHeight();
}

HWND TComboBox::EditHandle() const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(Handle(), &info) ? info.hwndItem : nullptr;
}

void TComboBox::ApplyDropDownHeight() {
    // Classic combo boxes take the list's height from the window's height; version 6
    // takes the number of rows.
    SendMessageA(Handle(), CB_SETMINVISIBLE, static_cast<WPARAM>(dropDownCount_), 0);
    RECT field;
    GetWindowRect(Handle(), &field);
    int fieldHeight = static_cast<int>(SendMessageA(Handle(), CB_GETITEMHEIGHT, WPARAM(-1), 0)) + 6;
    SetWindowPos(Handle(), nullptr, 0, 0, field.right - field.left,
                 fieldHeight + dropDownCount_ * itemHeight_ + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- windowless controls ----

void TLabel::Setup(HWND owner, HFONT font, COLORREF color, TAlignment alignment, TLayout layout,
                   bool autoSize, TWinControl* focusControl) {
    owner_ = owner;
    font_ = font;
    color_ = color;
    alignment_ = alignment;
    layout_ = layout;
    autoSize_ = autoSize;
    focusControl_ = focusControl;
}

void TLabel::SetCaption(const std::string& caption) {
    TBounds old = Bounds();
    caption_ = caption;
    AdjustSize();
    Invalidate(old);
}

void TLabel::AdjustSize() {
    if (!autoSize_ || !owner_) return;
    HDC dc = GetDC(owner_);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    RECT r{0, 0, 0, 0};
    const std::wstring text = caption_.empty() ? L" " : WideText(caption_);
    DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    ReleaseDC(owner_, dc);
    TBounds b = Bounds();
    b.width = caption_.empty() ? 0 : r.right;
    b.height = r.bottom;
    SetBounds(b);
}

void TLabel::Invalidate(const TBounds& old) {
    if (!owner_) return;
    RECT a = old.Rect(), b = Bounds().Rect();
    // The text may render a pixel or two beyond what it measures.
    InflateRect(&a, 2, 0);
    InflateRect(&b, 2, 0);
    InvalidateRect(owner_, &a, TRUE);
    InvalidateRect(owner_, &b, TRUE);
}

void TLabel::Paint(HDC dc) {
    RECT r = Bounds().Rect();
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, font_);
    SetTextColor(dc, color_);
    SetBkMode(dc, TRANSPARENT);
    UINT format = DT_EXPANDTABS | DT_SINGLELINE | DT_NOCLIP;
    format |= alignment_ == taRightJustify ? DT_RIGHT : DT_LEFT;
    format |= layout_ == tlCenter ? DT_VCENTER : DT_TOP;
    // Drawn from UTF-16: the A call would pick a code page by the font, not the
    // process's, and so show UTF-8 text as other characters.
    DrawTextW(dc, WideText(caption_).c_str(), -1, &r, format);
    SelectObject(dc, oldFont);
}

void TBevel::Paint(HDC dc) {
    RECT r = Bounds().Rect();
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(dc, light);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.left, r.top);
    LineTo(dc, r.right - 1, r.top);
    SelectObject(dc, dark);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.left, r.bottom - 1);
    SelectObject(dc, oldPen);
    DeleteObject(light);
    DeleteObject(dark);
}

void TImage::SetPicture(UniqueBitmap bitmap) {
    picture_ = std::move(bitmap);
    BITMAP bm{};
    if (picture_ && GetObjectA(picture_.get(), sizeof bm, &bm)) size_ = {bm.bmWidth, bm.bmHeight};
}

void TImage::Paint(HDC dc) {
    if (!picture_) return;
    const TBounds& b = Bounds();
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, picture_.get());
    BitBlt(dc, b.left, b.top, size_.cx < b.width ? size_.cx : b.width,
           size_.cy < b.height ? size_.cy : b.height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

// ---- speed button ----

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

void TSpeedButton::SetGlyph(HBITMAP glyph, int margin) {
    glyph_ = glyph;
    margin_ = margin;
}

void TSpeedButton::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Invalidate();
}

void TSpeedButton::Invalidate() {
    if (!owner_) return;
    RECT r = Bounds().Rect();
    InvalidateRect(owner_, &r, TRUE);
}

void TSpeedButton::DrawGlyph(HDC dc, int x, int y) {
    BITMAP bm{};
    if (!glyph_ || !GetObjectA(glyph_, sizeof bm, &bm)) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ oldSource = SelectObject(source, glyph_);
    COLORREF transparent = GetPixel(source, 0, bm.bmHeight - 1);

    // A mask of the transparent colour: black where the glyph is, white elsewhere.
    HDC maskDc = CreateCompatibleDC(dc);
    HBITMAP mask = CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    SetBkColor(source, transparent);
    BitBlt(maskDc, 0, 0, bm.bmWidth, bm.bmHeight, source, 0, 0, SRCCOPY);

    if (enabled_) {
        COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
        COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
        BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, source, 0, 0, SRCINVERT);
        BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, maskDc, 0, 0, SRCAND);
        BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, source, 0, 0, SRCINVERT);
        SetBkColor(dc, oldBk);
        SetTextColor(dc, oldText);
    } else {
        // Disabled: the glyph's shape embossed in the 3-D highlight and shadow colours.
        HBRUSH highlight = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
        HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
        COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
        COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
        HGDIOBJ oldBrush = SelectObject(dc, highlight);
        BitBlt(dc, x + 1, y + 1, bm.bmWidth, bm.bmHeight, maskDc, 0, 0, 0x00B8074A);
        SelectObject(dc, shadow);
        BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, maskDc, 0, 0, 0x00B8074A);
        SelectObject(dc, oldBrush);
        SetBkColor(dc, oldBk);
        SetTextColor(dc, oldText);
    }
    SelectObject(maskDc, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDc);
    SelectObject(source, oldSource);
    DeleteDC(source);
}

void TSpeedButton::Paint(HDC dc) {
    RECT r = Bounds().Rect();
    // Toolbar button states: 1 normal, 2 hot, 3 pressed, 4 disabled.
    int state = !enabled_ ? 4 : down_ ? 3 : hot_ ? 2 : 1;
    if (!Theme().DrawToolbarButton(owner_, dc, r, state)) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &r, down_ ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }
    BITMAP bm{};
    if (!glyph_ || !GetObjectA(glyph_, sizeof bm, &bm)) return;
    int x = r.left + 1 + margin_; // the face starts inside the 1-pixel frame
    int y = r.top + (Bounds().height - bm.bmHeight) / 2;
    if (down_) ++x, ++y;
    DrawGlyph(dc, x, y);
}

bool TSpeedButton::MouseDown(POINT p) {
    if (!enabled_ || !Bounds().Contains(p)) return false;
    pressing_ = down_ = true;
    Invalidate();
    return true;
}

void TSpeedButton::MouseMove(POINT p) {
    bool inside = Bounds().Contains(p);
    bool down = pressing_ && inside;
    if (down != down_ || inside != hot_) {
        down_ = down;
        hot_ = inside;
        Invalidate();
    }
}

bool TSpeedButton::MouseUp(POINT p) {
    if (!pressing_) return false;
    pressing_ = down_ = false;
    Invalidate();
    return Bounds().Contains(p);
}

void TSpeedButton::MouseLeave() {
    if (hot_ && !pressing_) {
        hot_ = false;
        Invalidate();
    }
}
