#include "TableForm.h"

#include <commctrl.h>

#include <cstdlib>

#include "Dynamic.h"
#include "Errors.h"
#include "Fonts.h"
#include "Pictures.h"
#include "Placement.h"

namespace {

constexpr UINT kFocusCheckMessage = WM_APP + 1;

bool IsButtonClass(HWND hwnd) {
    char name[16];
    return GetClassNameA(hwnd, name, sizeof name) && lstrcmpiA(name, "Button") == 0;
}

// Puts the window immediately before next in z-order.
void PlaceBefore(HWND hwnd, HWND next) {
    HWND previous = GetWindow(next, GW_HWNDPREV);
    if (previous == hwnd || hwnd == next) return;
    SetWindowPos(hwnd, previous ? previous : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

TTableForm::~TTableForm() {
    // The form class's controls are gone by now: nothing that the window's end brings
    // may reach them.
    rows_.clear();
    tabOrder_.clear();
    lastFocus_ = nullptr;
    DestroyHandle();
}

UniqueFont TTableForm::MakeFont(int pixels) const {
    return UniqueFont(CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                  DEFAULT_QUALITY, DEFAULT_PITCH, fontFace_.c_str()));
}

void TTableForm::ChooseFont() {
    const std::vector<std::wstring> faces = FontFaces(ResourceText(design_.fontFaces));
    fontFace_ = faces.empty() ? std::wstring() : faces.front();
    for (const std::wstring& face : faces)
        if (FontInstalled(face)) {
            fontFace_ = face;
            break;
        }
    auto pixels = [](const TText& text) { return std::atoi(ResourceText(text).c_str()); };
    fontHeight_ = pixels(design_.fontHeight);
    smallFontHeight_ = pixels(design_.smallFontHeight);
}

int TTableForm::TextHeight(HFONT font) const {
    // The text height of the window font at a density decides the scale of the whole
    // layout there.
    SIZE digit{};
    TWindowDC screen(nullptr);
    TSelected selected(screen.get(), font);
    GetTextExtentPoint32A(screen.get(), "0", 1, &digit);
    return digit.cy > 0 ? digit.cy : design_.designTextHeight;
}

SIZE TTableForm::WindowSizeAt(int dpi) const {
    return OuterSize(dpi, dpi);
}

SIZE TTableForm::OuterSize(int dpi, int frameDpi) const {
    const int textHeight =
        dpi == dpi_ ? textHeight_ : TextHeight(MakeFont(MulDiv(fontHeight_, dpi, 96)).get());
    RECT r{0, 0, MulDiv(design_.clientWidth, textHeight, design_.designTextHeight),
           MulDiv(design_.clientHeight, textHeight, design_.designTextHeight)};
    // The frame at that density where Windows scales frames per screen.
    using AdjustForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi =
        ProcAddress<AdjustForDpiFn>("user32.dll", "AdjustWindowRectExForDpi");
    if (adjustForDpi)
        adjustForDpi(&r, kFormStyle, FALSE, 0, static_cast<UINT>(frameDpi));
    else
        AdjustWindowRectEx(&r, kFormStyle, FALSE, 0);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

int TTableForm::SystemDensityOfWindow() const {
    using DpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto dpiForWindow = ProcAddress<DpiForWindowFn>("user32.dll", "GetDpiForWindow");
    return dpiForWindow ? static_cast<int>(dpiForWindow(Handle())) : 0;
}

void TTableForm::SetDensity(int dpi) {
    dpi_ = dpi;
    font_ = MakeFont(MulDiv(fontHeight_, dpi, 96));
    textHeight_ = TextHeight(font_.get());
    smallFont_ = MakeFont(Scale(smallFontHeight_));
}

void TTableForm::CreateFromRows(const TFormDesign& design, std::vector<TRow> rows) {
    design_ = design;
    rows_ = std::move(rows);
    ChooseFont();
    {
        TWindowDC screen(nullptr);
        SetDensity(GetDeviceCaps(screen.get(), LOGPIXELSY));
    }
    const SIZE size = WindowSizeAt(dpi_);
    // Shared: the class keeps the icons for every later window of the process. Each in
    // its own size, so that the small one is the icon's own small image.
    auto classIcon = [&](int widthMetric, int heightMetric) {
        return design_.icon
                   ? static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), design_.icon,
                                                   IMAGE_ICON, GetSystemMetrics(widthMetric),
                                                   GetSystemMetrics(heightMetric), LR_SHARED))
                   : nullptr;
    };
    // A mirrored window mirrors the controls made in it: the table keeps its left-to-right
    // places, which Windows counts from the right.
    CreateHandle(design_.className, design_.caption, kFormStyle,
                 RightToLeftLayout() ? WS_EX_LAYOUTRTL : 0, size.cx, size.cy,
                 classIcon(SM_CXICON, SM_CYICON), classIcon(SM_CXSMICON, SM_CYSMICON));
    FitClient();
    Centre();

    CreateControls();
    CreateHints();
    Arranged();
    SetIcons();
    // Where Windows gives each screen its own density, the window may have opened on a
    // screen of another density than the system's.
    const int opened = OpenedDensity();
    if (opened > 0 && opened != dpi_) {
        ApplyDensity(opened);
        Centre();
    }
}

int TTableForm::OpenedDensity() const {
    return SystemDensityOfWindow();
}

namespace {

BOOL CALLBACK AddScreen(HMONITOR monitor, HDC, RECT*, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info)) return TRUE;
    auto rect = [](const RECT& r) { return TScreenRect{r.left, r.top, r.right, r.bottom}; };
    // Nothing may unwind through the enumeration's frames.
    try {
        reinterpret_cast<std::vector<TScreen>*>(data)->push_back(
            {rect(info.rcMonitor), rect(info.rcWork)});
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}

// The screens with their work areas, as Windows reports them now.
std::vector<TScreen> Screens() {
    std::vector<TScreen> screens;
    EnumDisplayMonitors(nullptr, nullptr, AddScreen, reinterpret_cast<LPARAM>(&screens));
    return screens;
}

} // namespace

void TTableForm::Centre() {
    // Centred on the whole virtual desktop, from the primary screen's origin; where
    // that leaves part of the window on no screen (one left of or above the primary),
    // centred on the nearest screen instead.
    RECT r;
    GetWindowRect(Handle(), &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    const int left = (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2;
    const TScreenPoint place =
        VisiblePlace({left < 0 ? 0 : left, top < 0 ? 0 : top}, width, height, Screens());
    SetWindowPos(Handle(), nullptr, place.x, place.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TControlParams TTableForm::Params(const TRow& row, const std::string& text,
                                  const std::string& english) const {
    TControlParams params;
    params.name = row.name;
    params.bounds = {Scale(row.design.left), Scale(row.design.top), Scale(row.design.width),
                     Scale(row.design.height)};
    params.text = text.c_str();
    params.englishText = english.c_str();
    params.flags = row.flags;
    params.tabOrder = row.tabOrder;
    params.id = row.id;
    params.font = (row.flags & lfSmallGrayFont) ? smallFont_.get() : font_.get();
    params.glyph = glyph_.get();
    params.glyphMargin = design_.glyphMargin;
    params.limit = Limit(params.bounds);
    params.rightToLeft = RightToLeftLayout();
    return params;
}

void TTableForm::CreateControls() {
    if (design_.glyph) glyph_ = LoadMaskedGlyph(design_.glyph);
    for (TRow& row : rows_) {
        row.control->Create(Handle(), Params(row, ResourceText(row.text), EnglishText(row.text)));
        if (row.event) row.control->Bind(row.event);
    }
    // Set once every control exists: a label may name a control made after it.
    for (TRow& row : rows_)
        if (row.focus) row.control->SetFocusControl(row.focus);
    ArrangeZOrder();

    tabOrder_.clear();
    for (int order = 0;; ++order) {
        size_t before = tabOrder_.size();
        for (TRow& row : rows_)
            if (row.tabOrder == order) tabOrder_.push_back(row.control);
        if (tabOrder_.size() == before) break;
    }
    controlsMade_ = true;
}

void TTableForm::ApplyDensity(int dpi, const POINT* place) {
    // The controls hold the old fonts until they have the new ones.
    UniqueFont oldFont = std::move(font_), oldSmallFont = std::move(smallFont_);
    SetDensity(dpi);
    for (TRow& row : rows_)
        row.control->Place(Params(row, "", EnglishText(row.text)));
    Arranged();
    SetHintFont();
    // The frame as Windows draws it now: at the window's new density where Windows has
    // given it one (it has by the time it says so), else at the density it started with.
    const int frameDpi = SystemDensityOfWindow();
    const SIZE size = OuterSize(dpi, frameDpi > 0 ? frameDpi : dpi);
    SetWindowPos(Handle(), nullptr, place ? place->x : 0, place ? place->y : 0, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (place ? 0 : SWP_NOMOVE));
    FitClient();
    SetIcons();
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TTableForm::FitClient() {
    // Where the frame that Windows draws differs from the one it computes for the
    // density, the client area still gets the table's size.
    RECT window, client;
    GetWindowRect(Handle(), &window);
    GetClientRect(Handle(), &client);
    const int dx = Scale(design_.clientWidth) - client.right;
    const int dy = Scale(design_.clientHeight) - client.bottom;
    if (dx || dy)
        SetWindowPos(Handle(), nullptr, 0, 0, window.right - window.left + dx,
                     window.bottom - window.top + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// A system measure at a density: Windows answers it per density where screens have
// their own; elsewhere it scales with the system's.
int SystemMetricAt(int index, int dpi) {
    using MetricsForDpiFn = int(WINAPI*)(int, UINT);
    static const auto metricsForDpi =
        ProcAddress<MetricsForDpiFn>("user32.dll", "GetSystemMetricsForDpi");
    if (metricsForDpi) return metricsForDpi(index, static_cast<UINT>(dpi));
    TWindowDC screen(nullptr);
    return MulDiv(GetSystemMetrics(index), dpi, GetDeviceCaps(screen.get(), LOGPIXELSY));
}

// The icon's image for that size, or the one Windows makes for it from the others.
HICON LoadIconSized(const char* name, int size) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // The common controls of version 6, loaded through the manifest, scale a larger
    // image down rather than a smaller one up.
    using ScaleDownFn = HRESULT(WINAPI*)(HINSTANCE, const wchar_t*, int, int, HICON*);
    HMODULE controls = GetModuleHandleA("comctl32.dll");
    const auto scaleDown = controls ? reinterpret_cast<ScaleDownFn>(reinterpret_cast<void*>(
                                          GetProcAddress(controls, "LoadIconWithScaleDown")))
                                    : nullptr;
    if (scaleDown) {
        std::wstring wide(name, name + lstrlenA(name));
        HICON icon = nullptr;
        if (SUCCEEDED(scaleDown(instance, wide.c_str(), size, size, &icon))) return icon;
    }
    return static_cast<HICON>(LoadImageA(instance, name, IMAGE_ICON, size, size, 0));
}

} // namespace

void TTableForm::SetIcons() {
    if (!design_.icon) return;
    UniqueIcon small(LoadIconSized(design_.icon, SystemMetricAt(SM_CXSMICON, dpi_)));
    UniqueIcon large(LoadIconSized(design_.icon, SystemMetricAt(SM_CXICON, dpi_)));
    // The window gives up the old icons before they go.
    SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large.get()));
    smallIcon_ = std::move(small);
    largeIcon_ = std::move(large);
}

void TTableForm::SetHintFont() {
    // Hints are shown in the status font, as the system gives it for a density.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    using ParametersForDpiFn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
    static const auto parametersForDpi =
        ProcAddress<ParametersForDpiFn>("user32.dll", "SystemParametersInfoForDpi");
    const bool got = parametersForDpi ? parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics,
                                                         &metrics, 0, static_cast<UINT>(dpi_))
                                      : SystemParametersInfoW(SPI_GETNONCLIENTMETRICS,
                                                              sizeof metrics, &metrics, 0);
    if (!got) return;
    // Where the status font lacks a letter of the hints (a Western system's font for
    // Japanese, say), they take the window font's face at the status font's size.
    if (!HasGlyphs(metrics.lfStatusFont, hintTexts_))
        lstrcpynW(metrics.lfStatusFont.lfFaceName, fontFace_.c_str(), LF_FACESIZE);
    UniqueFont font(CreateFontIndirectW(&metrics.lfStatusFont));
    SendMessageW(hints_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    hintFont_ = std::move(font);
}

int TTableForm::Limit(const TBounds& bounds) const {
    // Inside a bevel's frame, its line is the limit.
    for (const TRow& row : rows_) {
        if (row.control->Kind() != TKind::Bevel) continue;
        const TBounds frame{Scale(row.design.left), Scale(row.design.top), Scale(row.design.width),
                            Scale(row.design.height)};
        if (bounds.left > frame.left && bounds.top > frame.top &&
            bounds.left < frame.left + frame.width && bounds.top < frame.top + frame.height)
            return frame.left + frame.width - 1;
    }
    return Scale(design_.clientWidth);
}

void TTableForm::ArrangeZOrder() {
    // The windows are made in stored order, which is their z-order. A label then
    // stands immediately before the control it names, where screen readers look for
    // the name of a control without text of its own.
    for (TRow& row : rows_)
        if (row.focus) PlaceBefore(row.control->Handle(), row.focus->Handle());
}

void TTableForm::CreateHints() {
    hints_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    for (TRow& row : rows_) {
        if (row.hint.Empty() || !row.control->Windowed()) continue;
        std::wstring hint = Utf16(ResourceText(row.hint));
        hintTexts_ += hint;
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = Handle();
        tool.lpszText = hint.data();
        tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND | (RightToLeftLayout() ? TTF_RTLREADING : 0);
        tool.uId = reinterpret_cast<UINT_PTR>(row.control->Handle());
        SendMessageW(hints_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SetHintFont();
}

void TTableForm::Show() {
    ShowWindow(Handle(), SW_SHOW);
    UpdateWindow(Handle());
}

TControl& TTableForm::ControlWith(unsigned flag) {
    for (TRow& row : rows_)
        if (row.flags & flag) return *row.control;
    throw EProgramError("no control with that flag");
}

TControl* TTableForm::ControlOf(HWND hwnd) {
    for (TRow& row : rows_)
        if (hwnd && row.control->Handle() == hwnd) return row.control;
    return nullptr;
}

// ---- messages ----

LRESULT TTableForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        // Routed by id to the control, which fires its own event.
        for (TRow& row : rows_)
            if (row.id && row.id == LOWORD(wParam)) row.control->Notify(HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
        if (TControl* control = ControlOf(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = control->ControlColor(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        return TForm::WndProc(msg, wParam, lParam);
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (TControl* control = ControlOf(item.hwndItem)) control->DrawItem(item);
        return TRUE;
    }
    case WM_PAINT: Paint(); return 0;
    case WM_SETCURSOR:
        // Over the client area of the form and of its controls, which ask the form first.
        if (waiting_ && LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32650) /* IDC_APPSTARTING */));
            return TRUE;
        }
        return TForm::WndProc(msg, wParam, lParam);
    case kGetDpiScaledSizeMessage: {
        // Before a move to a screen of another density: the size the table gives there,
        // so that the rectangle Windows then proposes is exactly that.
        *reinterpret_cast<SIZE*>(lParam) = WindowSizeAt(LOWORD(wParam));
        return TRUE;
    }
    case kDpiChangedMessage: {
        // While the window is still being made, its start-up takes the density it got.
        if (!controlsMade_) return 0;
        // The proposed place and the table's size there in one move: a resize at the old
        // place could put the window's larger part back on the old screen.
        const RECT& proposed = *reinterpret_cast<const RECT*>(lParam);
        const POINT place{proposed.left, proposed.top};
        ApplyDensity(LOWORD(wParam), &place);
        return 0;
    }
    case WM_ACTIVATE:
        // The focus leaves with the window; on activation the system gives the focus
        // to the window itself, which hands it on (WM_SETFOCUS).
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
        }
        return TForm::WndProc(msg, wParam, lParam);
    case WM_SETFOCUS:
        HandOnFocus();
        // An activation still under way may give the focus back to the window itself;
        // look again once it is done.
        PostMessageA(Handle(), kFocusCheckMessage, 0, 0);
        return 0;
    case kFocusCheckMessage:
        if (GetFocus() == Handle()) HandOnFocus();
        return 0;
    default: return TForm::WndProc(msg, wParam, lParam);
    }
}

void TTableForm::Paint() {
    TPaintDC dc(Handle());
    for (TRow& row : rows_) {
        RECT r = row.control->Bounds().Rect(), clip;
        if (!row.control->Windowed() && IntersectRect(&clip, &r, &dc.Area()))
            row.control->Paint(dc.get());
    }
}

// ---- keyboard ----

// Our own keyboard handling. The system's dialog manager (IsDialogMessage) would do
// Tab, Enter and Esc, but it lets a focused push button take Enter only while that
// button is the default one, which it becomes only when the dialog manager itself
// moved the focus there; and a label's accelerator would go to the next tab stop after
// the label, which a field outside the Tab order is not. So the targets come from the
// table instead.
bool TTableForm::PreTranslateMessage(MSG& msg) {
    if (msg.hwnd != Handle() && !IsChild(Handle(), msg.hwnd)) return false;
    if (waiting_ && HeldBack(msg)) return true;
    switch (msg.message) {
    case WM_KEYDOWN: {
        if (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0) return false;
        if (msg.wParam == VK_TAB) {
            SelectNext(GetKeyState(VK_SHIFT) >= 0);
            return true;
        }
        if (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE) return false;
        TControl* focused = FocusedControl();
        // An open drop-down list takes the key and only closes.
        if (focused && focused->WantsKey(msg.wParam)) return false;
        if (msg.wParam == VK_ESCAPE) {
            ControlWith(lfCancel).Click();
        } else if (focused && focused->TakesEnter()) {
            focused->Click();
        } else {
            TControl& target = ControlWith(lfDefault);
            if (target.CanFocus()) target.Click();
        }
        return true;
    }
    case WM_SYSCHAR: return DialogChar(static_cast<wchar_t>(msg.wParam));
    case WM_CHAR: {
        // Without Alt, letters are accelerators only while a button or check box has
        // the focus.
        HWND focus = GetFocus();
        return focus && IsButtonClass(focus) && DialogChar(static_cast<wchar_t>(msg.wParam));
    }
    default: return false;
    }
}

// Letters of accelerators ignore letter case, by the system's rules for the user's
// language.
static bool SameLetter(wchar_t a, wchar_t b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, &a, 1, &b, 1) == CSTR_EQUAL;
}

bool TTableForm::HeldBack(const MSG& msg) {
    TControl& cancel = ControlWith(lfCancel);
    const bool toCancel = cancel.Windowed() && msg.hwnd == cancel.Handle();
    switch (msg.message) {
    // Esc goes on to click the cancel control; keys to the cancel control work it.
    case WM_KEYDOWN:
    case WM_KEYUP: return !toCancel && msg.wParam != VK_ESCAPE;
    case WM_CHAR:
    case WM_DEADCHAR: return !toCancel;
    // Alt with a letter: the cancel control's accelerator only. The system's own keys
    // (Alt+F4, Alt+Space) come as WM_SYSKEYDOWN and go on.
    case WM_SYSCHAR: {
        const wchar_t accelerator = cancel.Accelerator();
        return !accelerator || !SameLetter(accelerator, static_cast<wchar_t>(msg.wParam));
    }
    case WM_MOUSEMOVE: return false;
    default:
        // The buttons and the wheel, in the client area of the form or of a control: the
        // title bar and the frame (non-client messages) still move and close the window.
        return msg.message >= WM_MOUSEFIRST && msg.message <= 0x020E /* WM_MOUSEHWHEEL */ &&
               !toCancel;
    }
}

void TTableForm::SetWaiting(bool waiting) {
    waiting_ = waiting;
    // The pointer changes at once where it rests on the window, not at its next move.
    POINT at;
    if (!GetCursorPos(&at)) return;
    HWND under = WindowFromPoint(at);
    if (under && (under == Handle() || IsChild(Handle(), under)))
        SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

TControl* TTableForm::FocusedControl() {
    for (TRow& row : rows_)
        if (row.control->Focused()) return row.control;
    return nullptr;
}

bool TTableForm::DialogChar(wchar_t key) {
    // In stored order, where labels come before the controls after them; the first
    // control that answers the letter takes it.
    for (TRow& row : rows_) {
        const wchar_t accelerator = row.control->Accelerator();
        if (accelerator && SameLetter(accelerator, key)) {
            row.control->Accelerate();
            return true;
        }
    }
    return false;
}

void TTableForm::HandOnFocus() {
    // Back to where the focus was, or to the first control in tab order.
    if (lastFocus_ && IsWindow(lastFocus_) && IsWindowEnabled(lastFocus_))
        ::SetFocus(lastFocus_);
    else
        SelectNext(true);
}

void TTableForm::SelectNext(bool forward) {
    int count = static_cast<int>(tabOrder_.size());
    int current = -1;
    for (int i = 0; i < count; ++i)
        if (tabOrder_[i]->Focused()) current = i;
    for (int step = 1; step <= count; ++step) {
        int start = current < 0 ? (forward ? -1 : count) : current;
        int i = ((start + (forward ? step : -step)) % count + count) % count;
        TControl* c = tabOrder_[i];
        if (c->TabStop() && c->CanFocus()) {
            c->SetFocus();
            return;
        }
    }
}
