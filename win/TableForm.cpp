#include "TableForm.h"

#include <commctrl.h>

#include <stdexcept>

#include "Pictures.h"
#include "StrMan.h"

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
    return UniqueFont(CreateFontA(-pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                                  DEFAULT_QUALITY, DEFAULT_PITCH, design_.fontName));
}

void TTableForm::CreateFromRows(const TFormDesign& design, std::vector<TRow> rows) {
    design_ = design;
    rows_ = std::move(rows);
    // The text height of the window font at this screen's density decides the scale of
    // the whole layout.
    SIZE digit{};
    {
        TWindowDC screen(nullptr);
        font_ = MakeFont(MulDiv(design_.fontHeight, GetDeviceCaps(screen.get(), LOGPIXELSY), 96));
        TSelected font(screen.get(), font_.get());
        GetTextExtentPoint32A(screen.get(), "0", 1, &digit);
    }
    textHeight_ = digit.cy > 0 ? digit.cy : design_.designTextHeight;
    smallFont_ = MakeFont(Scale(design_.smallFontHeight));

    RECT r{0, 0, Scale(design_.clientWidth), Scale(design_.clientHeight)};
    AdjustWindowRectEx(&r, kFormStyle, FALSE, 0);
    const int width = r.right - r.left, height = r.bottom - r.top;
    // Shared: the class keeps the icon for every later window of the process.
    HICON icon = design_.icon
                     ? static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), design_.icon,
                                                     IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED))
                     : nullptr;
    CreateHandle(design_.className, design_.caption, kFormStyle, 0, width, height, icon);

    // Centred on the whole virtual desktop, from the primary screen's origin.
    int left = (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2;
    int top = (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2;
    SetWindowPos(Handle(), nullptr, left < 0 ? 0 : left, top < 0 ? 0 : top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    CreateControls();
    CreateHints();
}

void TTableForm::CreateControls() {
    if (design_.glyph) glyph_ = LoadMaskedGlyph(design_.glyph);
    for (TRow& row : rows_) {
        const std::string text = ResourceText(row.text);
        const std::string english = EnglishText(row.text);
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
        row.control->Create(Handle(), params);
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
    hints_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    for (TRow& row : rows_) {
        if (row.hint.Empty() || !row.control->Windowed()) continue;
        std::string hint = ResourceText(row.hint);
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = Handle();
        tool.lpszText = hint.data();
        tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
        tool.uId = reinterpret_cast<UINT_PTR>(row.control->Handle());
        SendMessageA(hints_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TTableForm::Show() {
    ShowWindow(Handle(), SW_SHOW);
    UpdateWindow(Handle());
}

TControl& TTableForm::ControlWith(unsigned flag) {
    for (TRow& row : rows_)
        if (row.flags & flag) return *row.control;
    throw std::logic_error("no control with that flag");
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
    case WM_SYSCHAR: return DialogChar(static_cast<char>(msg.wParam));
    case WM_CHAR: {
        // Without Alt, letters are accelerators only while a button or check box has
        // the focus.
        HWND focus = GetFocus();
        return focus && IsButtonClass(focus) && DialogChar(static_cast<char>(msg.wParam));
    }
    default: return false;
    }
}

TControl* TTableForm::FocusedControl() {
    for (TRow& row : rows_)
        if (row.control->Focused()) return row.control;
    return nullptr;
}

bool TTableForm::DialogChar(char key) {
    // Accelerators ignore letter case, by the locale's upper-case table.
    auto upper = [](char c) { return UpperCaseTable[static_cast<unsigned char>(c)]; };
    // In stored order, where labels come before the controls after them; the first
    // control that answers the letter takes it.
    for (TRow& row : rows_) {
        char accelerator = row.control->Accelerator();
        if (accelerator && upper(accelerator) == upper(key)) {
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
