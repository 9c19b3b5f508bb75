// Where a window opens among the screens. Platform-free, so it is tested natively with
// screens of our own; the form hands in the screens that Windows reports.
#pragma once

#include <algorithm>
#include <climits>
#include <vector>

struct TScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    friend bool operator==(const TScreenRect&, const TScreenRect&) = default;
};

struct TScreenPoint {
    int x = 0, y = 0;
    friend bool operator==(const TScreenPoint&, const TScreenPoint&) = default;
};

// One screen: its whole area and the part that the taskbar and other docked bars leave.
struct TScreen {
    TScreenRect area;
    TScreenRect work;
};

inline TScreenRect Intersection(const TScreenRect& a, const TScreenRect& b) {
    TScreenRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
    return r.Empty() ? TScreenRect{} : r;
}

// Whether every point of the window lies in some screen's work area. The work areas may
// touch and, for screens that show the same picture, overlap.
inline bool WhollyOnWorkAreas(const TScreenRect& window, const std::vector<TScreen>& screens) {
    if (window.Empty()) return false;
    // Cut the window along every edge of the work areas; each piece then lies wholly
    // inside a work area or wholly outside all of them.
    std::vector<int> xs{window.left, window.right}, ys{window.top, window.bottom};
    for (const TScreen& s : screens) {
        for (int x : {s.work.left, s.work.right})
            if (x > window.left && x < window.right) xs.push_back(x);
        for (int y : {s.work.top, s.work.bottom})
            if (y > window.top && y < window.bottom) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        if (xs[i] == xs[i + 1]) continue;
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            if (ys[j] == ys[j + 1]) continue;
            const bool covered = std::any_of(screens.begin(), screens.end(), [&](const TScreen& s) {
                return s.work.left <= xs[i] && xs[i + 1] <= s.work.right && s.work.top <= ys[j] &&
                       ys[j + 1] <= s.work.bottom;
            });
            if (!covered) return false;
        }
    }
    return true;
}

// The screen nearest the window, as Windows picks one for it: the screen it overlaps
// most, else the one at the shortest distance.
inline const TScreen* NearestScreen(const TScreenRect& window,
                                    const std::vector<TScreen>& screens) {
    const TScreen* best = nullptr;
    long long bestOverlap = 0;
    for (const TScreen& s : screens) {
        const TScreenRect common = Intersection(window, s.area);
        const long long overlap = static_cast<long long>(common.Width()) * common.Height();
        if (overlap > bestOverlap) best = &s, bestOverlap = overlap;
    }
    if (best) return best;
    long long bestDistance = LLONG_MAX;
    for (const TScreen& s : screens) {
        const long long dx = std::max({s.area.left - window.right, window.left - s.area.right, 0});
        const long long dy = std::max({s.area.top - window.bottom, window.top - s.area.bottom, 0});
        if (dx * dx + dy * dy < bestDistance) best = &s, bestDistance = dx * dx + dy * dy;
    }
    return best;
}

// The window's top-left corner: the desired place where the window lies wholly on the
// screens' work areas, else centred on the work area of the screen nearest that place.
// A window larger than that work area keeps its title bar and left edge on it.
inline TScreenPoint VisiblePlace(TScreenPoint desired, int width, int height,
                                 const std::vector<TScreen>& screens) {
    const TScreenRect window{desired.x, desired.y, desired.x + width, desired.y + height};
    if (screens.empty() || WhollyOnWorkAreas(window, screens)) return desired;
    const TScreenRect& work = NearestScreen(window, screens)->work;
    return {std::max(work.left, work.left + (work.Width() - width) / 2),
            std::max(work.top, work.top + (work.Height() - height) / 2)};
}
