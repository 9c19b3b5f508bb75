#include "Screens.h"

namespace {

BOOL CALLBACK AddScreen(HMONITOR monitor, HDC, RECT*, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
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

} // namespace

std::vector<TScreen> Screens() {
    std::vector<TScreen> screens;
    EnumDisplayMonitors(nullptr, nullptr, AddScreen, reinterpret_cast<LPARAM>(&screens));
    return screens;
}

TScreenPoint OpeningPlace(int width, int height) {
    const int left = (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2;
    return VisiblePlace({left < 0 ? 0 : left, top < 0 ? 0 : top}, width, height, Screens());
}
