#include "Controls.h"

#include <commctrl.h>
#include <windowsx.h>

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
    Place(params);
}

void TControl::Place(const TControlParams& params) {
    bounds_ = params.bounds;
}

// DrawTextEx's flags and tab stops for a single line with tabs every tabLength average
// character widths.
static UINT TabFlags(int tabLength, DRAWTEXTPARAMS& params) {
    params = DRAWTEXTPARAMS{sizeof params, tabLength, 0, 0, 0};
    return DT_EXPANDTABS | DT_SINGLELINE | DT_TABSTOP;
}

SIZE TextExtent(HFONT font, const std::wstring& text, int tabLength) {
    RECT r{0, 0, 0, 0};
    TWindowDC dc(nullptr);
    TSelected selected(dc.get(), font);
    DRAWTEXTPARAMS params;
    const UINT flags = TabFlags(tabLength, params);
    DrawTextExW(dc.get(), const_cast<wchar_t*>(text.c_str()), static_cast<int>(text.size()), &r,
                flags | DT_CALCRECT, &params);
    return SIZE{r.right, r.bottom};
}

static void Fire(const TNotifyEvent& event) {
    if (event) event();
}

// ---- windowed controls ----

void TWinControl::Create(HWND form, const TControlParams& params) {
    const TBounds& b = params.bounds;
    id_ = params.id;
    const TSystemWindow window = SystemWindowOf(Kind(), params.flags, params.tabOrder);
    SetLastError(ERROR_SUCCESS);
    handle_ =
        CreateWindowExA(window.exStyle, window.className, params.text, window.style, b.left, b.top,
                        b.width, b.height, form, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                        GetModuleHandleA(nullptr), nullptr);
    if (!handle_) RaiseLastOSError();
    TControl::Create(form, params);
}

void TWinControl::Place(const TControlParams& params) {
    TControl::Place(params);
    const TBounds& b = Bounds();
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(params.font), FALSE);
    SetWindowPos(handle_, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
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
    BitBlt(memory.get(), 0, 0, width, height, dc, r.left, r.top, SRCCOPY);
    SendMessageA(handle_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.get()), PRF_CLIENT);
    BitBlt(dc, r.left, r.top, width, height, memory.get(), 0, 0, SRCCOPY);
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

void TCheckBox::Place(const TControlParams& params) {
    TWinControl::Place(params);
    const int extra = TextExtent(params.font, WideText(Text())).cx -
                      TextExtent(params.font, WideText(params.englishText)).cx;
    if (extra <= 0) return;
    TBounds b = Bounds();
    b.width += extra;
    SetBounds(b);
    SetWindowPos(Handle(), nullptr, 0, 0, b.width, b.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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

void TComboBox::Place(const TControlParams& params) {
    const LRESULT selection = SendMessageA(Handle(), CB_GETEDITSEL, 0, 0);
    // An open list closes, as it does when the window moves.
    if (DroppedDown()) SendMessageA(Handle(), CB_SHOWDROPDOWN, FALSE, 0);
    TWinControl::Place(params);
    ApplyDropDownHeight();
    // Closing the list and a new font select the whole text.
    SendMessageA(Handle(), CB_SETEDITSEL, 0, selection);
}

void TComboBox::SetDropDownCount(int rows) {
    dropDownCount_ = rows;
    ApplyDropDownHeight();
}

void TComboBox::SetItemHeight(int height) {
    itemHeight_ = height;
    const LRESULT selection = SendMessageA(Handle(), CB_GETEDITSEL, 0, 0);
    SendMessageA(Handle(), CB_SETITEMHEIGHT, 0, height);
    ApplyDropDownHeight();
    SendMessageA(Handle(), CB_SETEDITSEL, 0, selection);
}

void TComboBox::SetDroppedWidth(int width) {
    // Wine takes a width narrower than the list's present one for none at all (the
    // box's own width); from that, any width at least the box's is taken.
    SendMessageA(Handle(), CB_SETDROPPEDWIDTH, 1, 0);
    SendMessageA(Handle(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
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
    flags_ = params.flags;
    TWinControl::Create(form, params);
    SetWindowSubclass(Handle(), PaintProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

void TLabel::Place(const TControlParams& params) {
    font_ = params.font;
    limit_ = params.limit;
    TWinControl::Place(params);
    Arrange();
}

TLabel::~TLabel() {
    // Its window may outlive it a moment, until the form's window goes.
    if (Handle() && IsWindow(Handle())) RemoveWindowSubclass(Handle(), PaintProc, 0);
}

LRESULT CALLBACK TLabel::PaintProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR self) {
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, PaintProc, 0);
    auto* label = reinterpret_cast<TLabel*>(self);
    // The system draws every line that fits with its own tab stops.
    if (label->tabLength_ == kSystemTabLength || (msg != WM_PAINT && msg != WM_PRINTCLIENT))
        return DefSubclassProc(hwnd, msg, wParam, lParam);
    try {
        if (msg == WM_PRINTCLIENT) {
            label->DrawTabbed(reinterpret_cast<HDC>(wParam));
        } else {
            TPaintDC dc(hwnd);
            label->DrawTabbed(dc.get());
        }
    } catch (...) {
        // Nothing may unwind through Windows' frames; the text stays undrawn.
    }
    return 0;
}

void TLabel::DrawTabbed(HDC dc) {
    // The colours the form gives its labels, as the static asks for them.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(Handle()), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(Handle())));
    RECT r;
    GetClientRect(Handle(), &r);
    if (brush) FillRect(dc, &r, brush);
    TSelected font(dc, font_);
    const std::wstring text = WideText(Caption());
    DRAWTEXTPARAMS params;
    const UINT flags = TabFlags(tabLength_, params);
    DrawTextExW(dc, const_cast<wchar_t*>(text.c_str()), static_cast<int>(text.size()), &r,
                flags | DT_LEFT | DT_NOCLIP, &params);
}

void TLabel::SetCaption(const std::string& caption) {
    RECT before;
    GetWindowRect(Handle(), &before);
    SetText(caption);
    Arrange();
    // The form paints the face beneath the old text and the new.
    HWND form = GetParent(Handle());
    RECT after;
    GetWindowRect(Handle(), &after);
    UnionRect(&after, &after, &before);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&after), 2);
    RedrawWindow(form, &after, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TLabel::Arrange() {
    const std::string caption = Caption();
    // Measured from UTF-16, as the static draws it.
    const std::wstring text = caption.empty() ? L" " : WideText(caption);
    TBounds b = Bounds();
    tabLength_ = kSystemTabLength;
    SIZE r = TextExtent(font_, text);
    // A line too long for its place jumps to nearer tab stops, the farthest that fit.
    if ((flags_ & lfAutoSize) && limit_ > 0 && b.left + r.cx > limit_ &&
        text.find(L'\t') != std::wstring::npos)
        while (tabLength_ > 1 && b.left + r.cx > limit_)
            r = TextExtent(font_, text, --tabLength_);
    const int textWidth = caption.empty() ? 0 : r.cx;
    if (flags_ & lfAutoSize) {
        b.width = textWidth;
        b.height = r.cy;
        SetBounds(b);
    }
    // The text starts where a left- or right-aligned text starts; room for a text
    // height follows it.
    const int left = (flags_ & lfRightCenter) ? b.left + b.width - textWidth : b.left;
    SetWindowPos(Handle(), nullptr, left, b.top, textWidth + r.cy, b.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TLabel::Paint(HDC dc) {
    RECT r = Bounds().Rect();
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    TWinControl::Paint(dc);
}

HBRUSH TLabel::ControlColor(HDC dc) {
    SetTextColor(dc, LabelTextColor((flags_ & lfSmallGrayFont) != 0, HighContrastOn()));
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

COLORREF LabelTextColor(bool grayText, bool highContrast) {
    if (!grayText) return GetSysColor(COLOR_WINDOWTEXT);
    return highContrast ? GetSysColor(COLOR_GRAYTEXT) : RGB(128, 128, 128);
}

bool HighContrastOn() {
    HIGHCONTRASTA contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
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
}
