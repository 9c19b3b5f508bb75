#include "Density.h"

#include "Dynamic.h"
#include "Fonts.h"

TDensityCalls& DensityCalls() {
    static TDensityCalls calls{
        ProcAddress<UINT(WINAPI*)(HWND)>("user32.dll", "GetDpiForWindow"),
        ProcAddress<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("user32.dll",
                                                                    "AdjustWindowRectExForDpi"),
        ProcAddress<BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT)>("user32.dll",
                                                                  "SystemParametersInfoForDpi"),
        ProcAddress<int(WINAPI*)(int, UINT)>("user32.dll", "GetSystemMetricsForDpi"),
    };
    return calls;
}

void TDensity::ChooseFont(const std::string& faces, int fontHeight, int smallFontHeight,
                          int designTextHeight) {
    const std::vector<std::wstring> names = FontFaces(faces);
    face_ = names.empty() ? std::wstring() : names.front();
    for (const std::wstring& name : names)
        if (FontInstalled(name)) {
            face_ = name;
            break;
        }
    fontHeight_ = fontHeight;
    smallFontHeight_ = smallFontHeight;
    designTextHeight_ = designTextHeight;
}

UniqueFont TDensity::MakeFont(int pixels) const {
    return UniqueFont(CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                  DEFAULT_QUALITY, DEFAULT_PITCH, face_.c_str()));
}

int TDensity::MeasureTextHeight(HFONT font) const {
    // The text height of the window font at a density decides the scale of the whole
    // layout there.
    SIZE digit{};
    TWindowDC screen(nullptr);
    TSelected selected(screen.get(), font);
    GetTextExtentPoint32W(screen.get(), L"0", 1, &digit);
    return digit.cy > 0 ? digit.cy : designTextHeight_;
}

TDensity::TFonts TDensity::Set(int dpi) {
    TFonts previous = std::move(fonts_);
    dpi_ = dpi;
    fonts_.font = MakeFont(MulDiv(fontHeight_, dpi, 96));
    textHeight_ = MeasureTextHeight(fonts_.font.get());
    fonts_.small = MakeFont(Scale(smallFontHeight_));
    return previous;
}

SIZE TDensity::OuterSize(int designWidth, int designHeight, DWORD style, int dpi,
                         int frameDpi) const {
    const int textHeight =
        dpi == dpi_ ? textHeight_ : MeasureTextHeight(MakeFont(MulDiv(fontHeight_, dpi, 96)).get());
    RECT r{0, 0, MulDiv(designWidth, textHeight, designTextHeight_),
           MulDiv(designHeight, textHeight, designTextHeight_)};
    // The frame at that density where Windows scales frames per screen.
    if (const auto adjust = DensityCalls().adjustWindowRectExForDpi)
        adjust(&r, style, FALSE, 0, static_cast<UINT>(frameDpi));
    else
        AdjustWindowRectEx(&r, style, FALSE, 0);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

int TDensity::OfWindow(HWND window) {
    const auto dpiForWindow = DensityCalls().dpiForWindow;
    return dpiForWindow ? static_cast<int>(dpiForWindow(window)) : 0;
}

int TDensity::OfScreen() {
    TWindowDC screen(nullptr);
    return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

namespace {

// A system measure at a density: Windows answers it per density where screens have
// their own; elsewhere it scales with the system's.
int SystemMetricAt(int index, int dpi) {
    if (const auto metrics = DensityCalls().systemMetricsForDpi)
        return metrics(index, static_cast<UINT>(dpi));
    return MulDiv(GetSystemMetrics(index), dpi, TDensity::OfScreen());
}

} // namespace

UniqueIcon TDensity::Icon(const char* name, int metric) const {
    const int size = SystemMetricAt(metric, dpi_);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring wide(name, name + lstrlenA(name));
    // The common controls of version 6, loaded through the manifest, scale a larger
    // image down rather than a smaller one up.
    using ScaleDownFn = HRESULT(WINAPI*)(HINSTANCE, const wchar_t*, int, int, HICON*);
    HMODULE controls = GetModuleHandleW(L"comctl32.dll");
    const auto scaleDown = controls ? reinterpret_cast<ScaleDownFn>(reinterpret_cast<void*>(
                                          GetProcAddress(controls, "LoadIconWithScaleDown")))
                                    : nullptr;
    HICON icon = nullptr;
    if (scaleDown && SUCCEEDED(scaleDown(instance, wide.c_str(), size, size, &icon)))
        return UniqueIcon(icon);
    return UniqueIcon(
        static_cast<HICON>(LoadImageW(instance, wide.c_str(), IMAGE_ICON, size, size, 0)));
}

bool TDensity::StatusFont(LOGFONTW& font) const {
    TNonClientMetrics metrics{};
    metrics.cbSize = sizeof metrics;
    if (const auto forDpi = DensityCalls().systemParametersInfoForDpi)
        if (forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi_))) {
            font = metrics.lfStatusFont;
            return true;
        }
    // The plain call answers at the system's density: scaled to this one.
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return false;
    font = metrics.lfStatusFont;
    font.lfHeight = MulDiv(font.lfHeight, dpi_, OfScreen());
    return true;
}
