#include "../../win/toolkit/Placement.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A screen of that size at that place, with a taskbar of that thickness on one edge.
enum class TBar { None, Bottom, Top, Left, Right };
TScreen Screen(int left, int top, int width, int height, TBar bar = TBar::None, int thick = 40) {
    TScreen s{{left, top, left + width, top + height}, {left, top, left + width, top + height}};
    switch (bar) {
    case TBar::None: break;
    case TBar::Bottom: s.work.bottom -= thick; break;
    case TBar::Top: s.work.top += thick; break;
    case TBar::Left: s.work.left += thick; break;
    case TBar::Right: s.work.right -= thick; break;
    }
    return s;
}

// Where the window opens today: centred on the virtual desktop's size, from the primary
// screen's origin, never left of or above it.
TScreenPoint Centred(const std::vector<TScreen>& screens, int width, int height) {
    TScreenRect desktop = screens.front().area;
    for (const TScreen& s : screens) {
        desktop.left = std::min(desktop.left, s.area.left);
        desktop.top = std::min(desktop.top, s.area.top);
        desktop.right = std::max(desktop.right, s.area.right);
        desktop.bottom = std::max(desktop.bottom, s.area.bottom);
    }
    return {std::max(0, (desktop.Width() - width) / 2),
            std::max(0, (desktop.Height() - height) / 2)};
}

bool Inside(const TScreenRect& window, const TScreenRect& work) {
    return window.left >= work.left && window.top >= work.top && window.right <= work.right &&
           window.bottom <= work.bottom;
}

constexpr int kWidth = 442, kHeight = 232; // the window at 96 pixels per inch

TEST(Placement, KeepsTheCentredPlaceWhereItIsSeenElseCentresOnTheNearestScreen) {
    static const struct {
        const char* name;
        std::vector<TScreen> screens; // the primary first, at the origin
        bool kept;                    // today's place lies wholly on the work areas
        int screen;                   // else the screen it must lie wholly on
    } cases[] = {
        {"one screen", {Screen(0, 0, 1920, 1080, TBar::Bottom)}, true, 0},
        {"primary left of a second",
         {Screen(0, 0, 1920, 1080), Screen(1920, 0, 1920, 1080)},
         true,
         0},
        // The desktop starts left of the origin: centred by its width, the window
        // would stand across the primary's right edge, where no screen is.
        {"primary right of a second",
         {Screen(0, 0, 1920, 1080), Screen(-1920, 0, 1920, 1080)},
         false,
         0},
        {"primary below a second",
         {Screen(0, 0, 1920, 1080), Screen(0, -1080, 1920, 1080)},
         false,
         0},
        {"primary above a second",
         {Screen(0, 0, 1920, 1080), Screen(0, 1080, 1920, 1080)},
         true,
         0},
        // Centred on a wider desktop of a small and a tall screen, the window straddles
        // both; the part below the small screen is on no screen.
        {"a small primary and a tall second",
         {Screen(0, 0, 1024, 600), Screen(1024, 0, 1080, 1920)},
         false,
         1},
        {"a large primary and a small second",
         {Screen(0, 0, 2560, 1440), Screen(2560, 0, 1280, 1024)},
         true,
         0},
        {"one screen, the taskbar on top", {Screen(0, 0, 800, 600, TBar::Top)}, true, 0},
        {"a tall taskbar at the bottom", {Screen(0, 0, 800, 600, TBar::Bottom, 300)}, false, 0},
        {"a tall taskbar on top", {Screen(0, 0, 800, 600, TBar::Top, 300)}, false, 0},
        {"a narrow screen, the taskbar on the left",
         {Screen(0, 0, 600, 600, TBar::Left, 100)},
         false,
         0},
        {"a narrow screen, the taskbar on the right",
         {Screen(0, 0, 600, 600, TBar::Right, 100)},
         false,
         0},
        {"straddling two screens that touch",
         {Screen(0, 0, 1280, 1024), Screen(1280, 0, 1280, 1024)},
         true,
         0},
        {"straddling two screens, a taskbar between",
         {Screen(0, 0, 1280, 1024, TBar::Right), Screen(1280, 0, 1280, 1024)},
         false,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TScreenPoint today = Centred(c.screens, kWidth, kHeight);
        const TScreenPoint place = VisiblePlace(today, kWidth, kHeight, c.screens);
        const TScreenRect window{place.x, place.y, place.x + kWidth, place.y + kHeight};
        if (c.kept) {
            EXPECT_EQ(place, today);
            EXPECT_TRUE(WhollyOnWorkAreas(window, c.screens));
        } else {
            EXPECT_NE(place, today);
            const TScreenRect& work = c.screens[c.screen].work;
            EXPECT_TRUE(Inside(window, work))
                << place.x << "," << place.y << " not inside " << work.left << "," << work.top;
            // Centred on that work area.
            EXPECT_LE(std::abs((window.left - work.left) - (work.right - window.right)), 1);
            EXPECT_LE(std::abs((window.top - work.top) - (work.bottom - window.bottom)), 1);
        }
    }
}

TEST(Placement, TheTwoSideBySideScreensOfTheFaultReport) {
    // Two 1920-pixel screens, the primary on the right: today's left is 1,700, and 220
    // pixels of the window lie beyond the last screen.
    const std::vector<TScreen> screens{Screen(0, 0, 1920, 1080, TBar::Bottom),
                                       Screen(-1920, 0, 1920, 1080)};
    const TScreenPoint today = Centred(screens, 440, 232);
    ASSERT_EQ(today.x, 1700);
    const TScreenPoint place = VisiblePlace(today, 440, 232, screens);
    EXPECT_EQ(place, (TScreenPoint{(1920 - 440) / 2, (1040 - 232) / 2}));
}

TEST(Placement, TheNearestScreenIsTheOneOverlappedMostElseTheClosest) {
    const std::vector<TScreen> screens{Screen(0, 0, 1000, 800), Screen(1000, 0, 1000, 800),
                                       Screen(0, 2000, 1000, 800)};
    static const struct {
        TScreenRect window;
        int screen;
    } cases[] = {
        {{900, 100, 1300, 300}, 1},  // more on the second
        {{700, 100, 1100, 300}, 0},  // more on the first
        {{100, 1000, 500, 1200}, 0}, // on none: the first is closer than the third
        {{100, 1700, 500, 1900}, 2}, // on none: the third is closer
        {{2500, 100, 2900, 300}, 1}, // beyond the right edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.left);
        EXPECT_EQ(NearestScreen(c.window, screens), &screens[c.screen]);
    }
}

TEST(Placement, AWindowLargerThanTheScreenKeepsItsTitleBarOnIt) {
    const std::vector<TScreen> screens{Screen(-800, 0, 800, 600, TBar::Top, 30),
                                       Screen(0, 0, 1920, 1080)};
    const TScreenPoint place = VisiblePlace({-900, -50}, 1000, 700, screens);
    EXPECT_EQ(place, (TScreenPoint{-800, 30}));
}

TEST(Placement, WithoutScreensTheDesiredPlaceStays) {
    EXPECT_EQ(VisiblePlace({5, 7}, kWidth, kHeight, {}), (TScreenPoint{5, 7}));
}

} // namespace
