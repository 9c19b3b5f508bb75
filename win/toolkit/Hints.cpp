#include "Hints.h"

#include <commctrl.h>

#include "Fonts.h"

void THints::Create(HWND form, bool rightToLeft) {
    form_ = form;
    rightToLeft_ = rightToLeft;
    window_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
}

void THints::Add(HWND control, const std::wstring& text) {
    texts_ += text;
    std::wstring hint = text;
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = form_;
    tool.lpszText = hint.data();
    tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND | (rightToLeft_ ? TTF_RTLREADING : 0);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void THints::SetFont(const TDensity& density) {
    LOGFONTW status;
    if (!density.StatusFont(status)) return;
    if (!HasGlyphs(status, texts_))
        lstrcpynW(status.lfFaceName, density.Face().c_str(), LF_FACESIZE);
    UniqueFont font(CreateFontIndirectW(&status));
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    font_ = std::move(font);
}
