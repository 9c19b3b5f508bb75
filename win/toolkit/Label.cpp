#include "Label.h"

#include <commctrl.h>

#include "Text.h"

void TLabel::Create(HWND form, const TControlParams& params) {
    flags_ = params.flags;
    TWinControl::Create(form, params);
    SetWindowSubclass(Handle(), PaintProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

void TLabel::Place(const TControlParams& params) {
    rightToLeft_ = params.rightToLeft;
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
    const std::wstring text = WideCaption();
    DRAWTEXTPARAMS params;
    const UINT flags = TabFlags(tabLength_, params);
    DrawTextExW(dc, const_cast<wchar_t*>(text.c_str()), static_cast<int>(text.size()), &r,
                flags | DT_LEFT | DT_NOCLIP | (rightToLeft_ ? DT_RTLREADING : 0), &params);
}

void TLabel::SetCaption(const std::string& caption) {
    RECT before;
    GetWindowRect(Handle(), &before);
    TWinControl::SetCaption(caption);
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
    const std::wstring caption = WideCaption();
    // Measured from UTF-16, as the static draws it.
    const std::wstring text = caption.empty() ? L" " : caption;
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
