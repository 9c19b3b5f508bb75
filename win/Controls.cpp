#include "Controls.h"

#include <commctrl.h>

#include "Dynamic.h"
#include "Errors.h"
#include "Text.h"

char TControl::AcceleratorOf(const std::string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return caption[i + 1];
        ++i; // "&&" is a plain ampersand
    }
    return 0;
}

void TControl::Create(HWND, const TControlParams& params) {
    name_ = params.name;
    bounds_ = params.bounds;
}

static void Fire(const TNotifyEvent& event) {
    if (event) event();
}

// ---- windowed controls ----

void TWinControl::Create(HWND form, const TControlParams& params) {
    TControl::Create(form, params);
    const TBounds& b = Bounds();
    id_ = params.id;
    const DWORD style = WS_CHILD | WS_VISIBLE | (params.tabStop ? WS_TABSTOP : 0) | Style(params);
    SetLastError(ERROR_SUCCESS);
    handle_ = CreateWindowExA(ExStyle(), ClassName(), params.text, style, b.left, b.top, b.width,
                              b.height, form, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                              GetModuleHandleA(nullptr), nullptr);
    if (!handle_) RaiseLastOSError();
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(params.font), FALSE);
    if (!params.enabled) SetEnabled(false);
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

void TEdit::Create(HWND form, const TControlParams& params) {
    TWinControl::Create(form, params);
    SendMessageA(Handle(), EM_LIMITTEXT, 0, 0); // no length limit
}

void TEdit::Notify(int code) {
    if (code == EN_CHANGE) Fire(OnChange);
}

void TComboBox::Notify(int code) {
    if (code == CBN_SELCHANGE) {
        // A picked entry becomes the text before the change is reported.
        int index = ItemIndex();
        if (index >= 0) SetText(Item(index));
        Fire(OnChange);
    } else if (code == CBN_EDITCHANGE) {
        Fire(OnChange);
    }
}

void TCheckBox::Accelerate() {
    SetFocus();
    SetChecked(!Checked());
    Click();
}

void TCheckBox::Click() {
    Fire(OnClick);
}

void TCheckBox::Notify(int code) {
    if (code == BN_CLICKED) Click();
}

void TButton::Click() {
    Fire(OnClick);
}

void TButton::Notify(int code) {
    if (code == BN_CLICKED) Click();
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

void TLabel::Create(HWND form, const TControlParams& params) {
    TControl::Create(form, params);
    owner_ = form;
    font_ = params.font;
    color_ = params.color;
    rightCenter_ = params.rightCenter;
    autoSize_ = params.autoSize;
    SetCaption(params.text);
}

void TLabel::SetCaption(const std::string& caption) {
    TBounds old = Bounds();
    caption_ = caption;
    AdjustSize();
    Invalidate(old);
}

void TLabel::AdjustSize() {
    if (!autoSize_ || !owner_) return;
    RECT r{0, 0, 0, 0};
    {
        TWindowDC dc(owner_);
        TSelected font(dc.get(), font_);
        const std::wstring text = caption_.empty() ? L" " : WideText(caption_);
        DrawTextW(dc.get(), text.c_str(), -1, &r, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
    }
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
    TSelected font(dc, font_);
    SetTextColor(dc, color_);
    SetBkMode(dc, TRANSPARENT);
    UINT format = DT_EXPANDTABS | DT_SINGLELINE | DT_NOCLIP;
    format |= rightCenter_ ? DT_RIGHT | DT_VCENTER : DT_LEFT | DT_TOP;
    // Drawn from UTF-16: the A call would pick a code page by the font, not the
    // process's, and so show UTF-8 text as other characters.
    DrawTextW(dc, WideText(caption_).c_str(), -1, &r, format);
}

void TBevel::Paint(HDC dc) {
    // One-pixel lines: the highlight colour top and left, the shadow bottom and right.
    // The bottom-left corner is the highlight's; DrawEdge would give it to the shadow.
    RECT r = Bounds().Rect();
    UniquePen light(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
    UniquePen dark(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    {
        TSelected pen(dc, light.get());
        MoveToEx(dc, r.left, r.bottom - 1, nullptr);
        LineTo(dc, r.left, r.top);
        LineTo(dc, r.right - 1, r.top);
    }
    TSelected pen(dc, dark.get());
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.left, r.bottom - 1);
}

void TImage::SetPicture(UniqueBitmap bitmap) {
    picture_ = std::move(bitmap);
    BITMAP bm{};
    if (picture_ && GetObjectA(picture_.get(), sizeof bm, &bm)) size_ = {bm.bmWidth, bm.bmHeight};
}

void TImage::Paint(HDC dc) {
    if (!picture_) return;
    const TBounds& b = Bounds();
    UniqueMemoryDC memory(CreateCompatibleDC(dc));
    TSelected picture(memory.get(), picture_.get());
    BitBlt(dc, b.left, b.top, size_.cx < b.width ? size_.cx : b.width,
           size_.cy < b.height ? size_.cy : b.height, memory.get(), 0, 0, SRCCOPY);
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

void TSpeedButton::Create(HWND form, const TControlParams& params) {
    TControl::Create(form, params);
    owner_ = form;
    glyph_ = params.glyph;
    margin_ = params.glyphMargin;
    int cx = 0, cy = 0;
    if (glyph_ && ImageList_GetIconSize(glyph_, &cx, &cy)) glyphSize_ = {cx, cy};
}

void TSpeedButton::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Invalidate();
}

void TSpeedButton::Click() {
    Fire(OnClick);
}

void TSpeedButton::Invalidate() {
    if (!owner_) return;
    RECT r = Bounds().Rect();
    InvalidateRect(owner_, &r, TRUE);
}

void TSpeedButton::Paint(HDC dc) {
    RECT r = Bounds().Rect();
    // Toolbar button states: 1 normal, 2 hot, 3 pressed, 4 disabled.
    int state = !enabled_ ? 4 : down_ ? 3 : hot_ ? 2 : 1;
    if (!Theme().DrawToolbarButton(owner_, dc, r, state)) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &r, down_ ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }
    if (!glyph_) return;
    int x = r.left + 1 + margin_; // the face starts inside the 1-pixel frame
    int y = r.top + (Bounds().height - glyphSize_.cy) / 2;
    if (down_) ++x, ++y;
    if (enabled_) {
        ImageList_Draw(glyph_, 0, dc, x, y, ILD_TRANSPARENT);
    } else {
        // The glyph's shape embossed in the 3-D colours, as the system draws disabled
        // images.
        HICON icon = ImageList_GetIcon(glyph_, 0, ILD_NORMAL);
        DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, glyphSize_.cx,
                   glyphSize_.cy, DST_ICON | DSS_DISABLED);
        DestroyIcon(icon);
    }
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
