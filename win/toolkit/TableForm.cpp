#include "TableForm.h"

#include <commctrl.h>

#include <cstdlib>

#include "Pictures.h"
#include "Screens.h"

namespace {

constexpr UINT kFocusCheckMessage = WM_APP + 1;

// Puts the window immediately before next in z-order.
void PlaceBefore(HWND hwnd, HWND next) {
    HWND previous = GetWindow(next, GW_HWNDPREV);
    if (previous == hwnd || hwnd == next) return;
    SetWindowPos(hwnd, previous ? previous : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int Pixels(const TText& text) {
    return std::atoi(ResourceText(text).c_str());
}

} // namespace

TTableForm::~TTableForm() {
    // The form class's controls are gone by now: nothing that the window's end brings
    // may reach them.
    rows_.clear();
    keys_.SetControls({}, {}, nullptr, nullptr);
    lastFocus_ = nullptr;
    DestroyHandle();
}

SIZE TTableForm::WindowSizeAt(int dpi) const {
    return density_.OuterSize(design_.clientWidth, design_.clientHeight, kFormStyle, dpi, dpi);
}

void TTableForm::CreateFromRows(const TFormDesign& design, std::vector<TRow> rows) {
    design_ = design;
    rows_ = std::move(rows);
    density_.ChooseFont(ResourceText(design_.fontFaces), Pixels(design_.fontHeight),
                        Pixels(design_.smallFontHeight), design_.designTextHeight);
    density_.Set(TDensity::OfScreen());
    const SIZE size = WindowSizeAt(density_.Dpi());
    // A mirrored window mirrors the controls made in it: the table keeps its left-to-right
    // places, which Windows counts from the right.
    CreateHandle(design_.className, design_.caption, kFormStyle,
                 RightToLeftLayout() ? WS_EX_LAYOUTRTL : 0, size.cx, size.cy, design_.icon);
    FitClient();
    Centre();

    CreateControls();
    CreateHints();
    Arranged();
    SetIcons();
    // Where Windows gives each screen its own density, the window may have opened on a
    // screen of another density than the system's.
    const int opened = OpenedDensity();
    if (opened > 0 && opened != density_.Dpi()) {
        ApplyDensity(opened);
        Centre();
    }
}

int TTableForm::OpenedDensity() const {
    return TDensity::OfWindow(Handle());
}

void TTableForm::Centre() {
    RECT r;
    GetWindowRect(Handle(), &r);
    const TScreenPoint place = OpeningPlace(r.right - r.left, r.bottom - r.top);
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
    params.font = (row.flags & lfSmallGrayFont) ? density_.SmallFont() : density_.Font();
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

    std::vector<TControl*> stored, tabOrder;
    for (TRow& row : rows_)
        stored.push_back(row.control);
    for (int order = 0;; ++order) {
        const size_t before = tabOrder.size();
        for (TRow& row : rows_)
            if (row.tabOrder == order) tabOrder.push_back(row.control);
        if (tabOrder.size() == before) break;
    }
    keys_.SetControls(std::move(stored), std::move(tabOrder), ControlWith(lfDefault),
                      ControlWith(lfCancel));
    controlsMade_ = true;
}

void TTableForm::ApplyDensity(int dpi, const POINT* place) {
    // The controls hold the old fonts until they have the new ones.
    const TDensity::TFonts old = density_.Set(dpi);
    for (TRow& row : rows_)
        row.control->Place(Params(row, "", EnglishText(row.text)));
    Arranged();
    hints_.SetFont(density_);
    // The frame as Windows draws it now: at the window's new density where Windows has
    // given it one (it has by the time it says so), else at the density it started with.
    const int frameDpi = TDensity::OfWindow(Handle());
    const SIZE size = density_.OuterSize(design_.clientWidth, design_.clientHeight, kFormStyle, dpi,
                                         frameDpi > 0 ? frameDpi : dpi);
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

void TTableForm::SetIcons() {
    if (!design_.icon) return;
    UniqueIcon small = density_.Icon(design_.icon, SM_CXSMICON);
    UniqueIcon large = density_.Icon(design_.icon, SM_CXICON);
    // The window gives up the old icons before they go.
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large.get()));
    smallIcon_ = std::move(small);
    largeIcon_ = std::move(large);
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
    hints_.Create(Handle(), RightToLeftLayout());
    for (TRow& row : rows_)
        if (!row.hint.Empty() && row.control->Windowed())
            hints_.Add(row.control->Handle(), Utf16(ResourceText(row.hint)));
    hints_.SetFont(density_);
}

void TTableForm::Show() {
    ShowWindow(Handle(), SW_SHOW);
    UpdateWindow(Handle());
}

TControl* TTableForm::ControlWith(unsigned flag) {
    for (TRow& row : rows_)
        if (row.flags & flag) return row.control;
    return nullptr;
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
        // While the form waits, only its cancel control acts, however it was worked.
        for (TRow& row : rows_) {
            if (!row.id || row.id != LOWORD(wParam)) continue;
            if (waiting_ && !(row.flags & lfCancel))
                row.control->HeldBack(HIWORD(wParam));
            else
                row.control->Notify(HIWORD(wParam));
        }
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

bool TTableForm::PreTranslateMessage(MSG& msg) {
    if (msg.hwnd != Handle() && !IsChild(Handle(), msg.hwnd))
        return waiting_ && IsDropDownList(msg.hwnd) &&
               keys_.HeldBack(msg.message, msg.wParam, msg.hwnd);
    if (waiting_ && keys_.HeldBack(msg.message, msg.wParam, msg.hwnd)) return true;
    if (msg.message != WM_KEYDOWN && msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
        return false;
    const TModifiers modifiers{GetKeyState(VK_MENU) < 0, GetKeyState(VK_CONTROL) < 0,
                               GetKeyState(VK_SHIFT) < 0};
    if (!keys_.Key(msg.message, msg.wParam, modifiers)) return false;
    // Tab shows where the focus is, as the system's dialog manager does, also in a window
    // that opened with the mouse and so hides the focus rectangle.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB)
        SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    return true;
}

bool TTableForm::IsDropDownList(HWND hwnd) {
    for (TRow& row : rows_)
        if (row.control->Kind() == TKind::ComboBox &&
            static_cast<TComboBox*>(row.control)->ListHandle() == hwnd)
            return true;
    return false;
}

void TTableForm::SetWaiting(bool waiting) {
    waiting_ = waiting;
    // An open list would take a click that changes the box.
    if (waiting)
        for (TRow& row : rows_)
            if (row.control->Kind() == TKind::ComboBox)
                static_cast<TComboBox*>(row.control)->CloseUp();
    // The pointer changes at once where it rests on the window, not at its next move.
    POINT at;
    if (!GetCursorPos(&at)) return;
    HWND under = WindowFromPoint(at);
    if (under && (under == Handle() || IsChild(Handle(), under)))
        SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void TTableForm::HandOnFocus() {
    // Back to where the focus was, or to the first control in tab order.
    if (lastFocus_ && IsWindow(lastFocus_) && IsWindowEnabled(lastFocus_))
        ::SetFocus(lastFocus_);
    else
        keys_.SelectNext(true);
}
