#include "Control.h"

wchar_t TControl::AcceleratorOf(const std::wstring& caption) {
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

UINT TabFlags(int tabLength, DRAWTEXTPARAMS& params) {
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
