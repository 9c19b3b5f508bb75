// The window told that its screen changed its density, as Windows tells a window
// dragged to a screen of another density: first the size question, then the change
// with the rectangle that the answer makes. It lays itself out as a window made at
// that density, and keeps everything the user has done.
#include "WindowFixture.h"

#include "Density.h"

#include <commctrl.h>

namespace {

int FontHeight(HWND control) {
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font.lfHeight;
}

class WindowDensityTest : public WindowTest {
  protected:
    // What Windows sends when the window's screen becomes one of that density: the
    // size question, then the change, with the window's place and the answered size.
    // The window is proposed a place moved by (dx, dy), as when it is dragged.
    SIZE ChangeDensity(int dpi, int dx = 0, int dy = 0) {
        SIZE size{0, 0};
        EXPECT_TRUE(SendMessageW(form_->Handle(), kGetDpiScaledSizeMessage,
                                 static_cast<WPARAM>(dpi), reinterpret_cast<LPARAM>(&size)));
        RECT window;
        GetWindowRect(form_->Handle(), &window);
        OffsetRect(&window, dx, dy);
        RECT proposed{window.left, window.top, window.left + size.cx, window.top + size.cy};
        SendMessageW(form_->Handle(), kDpiChangedMessage, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&proposed));
        Pump();
        return size;
    }

    // Everything that places the window and its controls.
    struct TLayout {
        RECT client;
        std::vector<RECT> controls;
        std::vector<int> fonts;
        LRESULT itemHeight;
        LRESULT droppedWidth;
        bool operator==(const TLayout& other) const {
            auto same = [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; };
            if (!same(client, other.client) || fonts != other.fonts ||
                itemHeight != other.itemHeight || droppedWidth != other.droppedWidth ||
                controls.size() != other.controls.size())
                return false;
            for (size_t i = 0; i < controls.size(); ++i)
                if (!same(controls[i], other.controls[i])) return false;
            return true;
        }
    };
    TLayout Layout(TVessarin& w) {
        TLayout layout{};
        GetClientRect(w.Handle(), &layout.client);
        for (HWND child = GetWindow(w.Handle(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            layout.controls.push_back(RectInParent(child));
            layout.fonts.push_back(FontHeight(child));
        }
        for (TControl* decoration : std::initializer_list<TControl*>{&w.Bevel1, &w.Image1})
            layout.controls.push_back(decoration->Bounds().Rect());
        layout.itemHeight = SendMessageA(w.cboDataBasePath.Handle(), CB_GETITEMHEIGHT, 0, 0);
        layout.droppedWidth = SendMessageA(w.cboDataBasePath.Handle(), CB_GETDROPPEDWIDTH, 0, 0);
        return layout;
    }
};

// The launcher on a screen whose density Windows reports for the new window, which
// differs from the system's: Wine always reports the system's.
class TVessarinOnScreen : public TVessarin {
  public:
    explicit TVessarinOnScreen(int dpi) : dpi_(dpi) {}
    bool visibleWhenAsked = true;

  protected:
    int OpenedDensity() const override {
        const_cast<TVessarinOnScreen*>(this)->visibleWhenAsked = IsWindowVisible(Handle()) != 0;
        return dpi_;
    }

  private:
    int dpi_;
};

// The size of an icon's image.
SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return {0, 0};
    BITMAP bitmap{};
    GetObjectA(info.hbmMask, sizeof bitmap, &bitmap);
    SIZE size{bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return size;
}

HICON WindowIcon(HWND hwnd, WPARAM which) {
    return reinterpret_cast<HICON>(SendMessageA(hwnd, WM_GETICON, which, 0));
}

// One image of the program's icon resource as it is stored, made at its own size.
HICON StoredIconImage(int size) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC group = FindResourceA(module, "MAINICON", MAKEINTRESOURCEA(14)); // RT_GROUP_ICON
    if (!group) return nullptr;
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
    const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
    HRSRC image = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3)); // RT_ICON
    if (!image) return nullptr;
    return CreateIconFromResourceEx(static_cast<BYTE*>(LockResource(LoadResource(module, image))),
                                    SizeofResource(module, image), TRUE, 0x00030000, size, size,
                                    LR_DEFAULTCOLOR);
}

std::vector<DWORD> IconPixels(HICON icon, int size) {
    return PixelsDrawn(
        size, size, [&](HDC dc) { DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL); });
}

// Counts the placements of one window that change its size or its place.
class TPlacementCounter {
  public:
    explicit TPlacementCounter(HWND hwnd) {
        watched_ = hwnd;
        count_ = 0;
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
    }
    ~TPlacementCounter() { UnhookWindowsHookEx(hook_); }
    int Count() const { return count_; }

  private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call.hwnd == watched_ && call.message == WM_WINDOWPOSCHANGED) {
            const auto& pos = *reinterpret_cast<const WINDOWPOS*>(call.lParam);
            if ((pos.flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE)) ++count_;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND watched_ = nullptr;
    static inline int count_ = 0;
    HHOOK hook_;
};

TEST_F(WindowDensityTest, LaysItselfOutAsAWindowMadeAtTheNewDensity) {
    TVessarin& w = Open();
    ASSERT_EQ(w.Density(), 96) << "the test process runs at 96 pixels per inch";
    static const struct { int dpi; } cases[] = {{120}, {144}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        const SIZE answered = ChangeDensity(c.dpi);
        const int height = e2e::TextHeightAt(c.dpi);
        ASSERT_GT(height, 13);
        auto scale = [height](int v) { return MulDiv(v, height, 13); };
        EXPECT_EQ(w.Density(), c.dpi);
        EXPECT_EQ(w.ScaleNumerator(), height);

        RECT window, client;
        GetWindowRect(w.Handle(), &window);
        GetClientRect(w.Handle(), &client);
        EXPECT_EQ(client.right, scale(436));
        EXPECT_EQ(client.bottom, scale(203));
        EXPECT_EQ(answered.cx, w.WindowSizeAt(c.dpi).cx);
        EXPECT_EQ(answered.cy, w.WindowSizeAt(c.dpi).cy);
        EXPECT_GT(answered.cx, scale(436)) << "the answer is the window's outer size";

        const struct {
            TWinControl* control;
            int left, top, width, height;
        } controls[] = {
            {&w.cmdClose, 76, 176, 117, 25},
            {&w.cmdRun, 316, 176, 117, 25},
            {&w.cmdRunAccess, 196, 176, 117, 25},
            {&w.txtAccessPath, 80, 32, 313, 21},
            {&w.chkRunAsRunTime, 88, 124, 213, 17},
            {&w.chkExclusive, 88, 148, 177, 17},
            {&w.cmdBrowseAfterAccess, 400, 32, 24, 21},
            {&w.cmdcmdBrowseAfterDBFile, 400, 76, 24, 21},
        };
        for (const auto& control : controls) {
            SCOPED_TRACE(control.control->Name());
            RECT r = RectInParent(control.control->Handle());
            EXPECT_EQ(r.left, scale(control.left));
            EXPECT_EQ(r.top, scale(control.top));
            EXPECT_EQ(r.right - r.left, scale(control.width));
            EXPECT_EQ(r.bottom - r.top, scale(control.height));
        }
        EXPECT_EQ(RectInParent(w.cboDataBasePath.Handle()).left, scale(80));
        EXPECT_EQ(w.Label1.Bounds().left, scale(80));
        EXPECT_EQ(w.Label2.Bounds().top, scale(60));
        EXPECT_EQ(w.Bevel1.Bounds().width, scale(361));
        EXPECT_EQ(w.Image1.Bounds().height, scale(198));
        EXPECT_EQ(FontHeight(w.cmdRun.Handle()), -MulDiv(11, c.dpi, 96));
        EXPECT_EQ(FontHeight(w.Label1.Handle()), -MulDiv(11, c.dpi, 96));
        EXPECT_EQ(FontHeight(w.lblVersion.Handle()), -scale(9));
        EXPECT_EQ(SendMessageA(w.cboDataBasePath.Handle(), CB_GETITEMHEIGHT, 0, 0), scale(13));
        EXPECT_EQ(SendMessageA(w.cboDataBasePath.Handle(), CB_GETDROPPEDWIDTH, 0, 0), scale(450));
        // The labels sized to their text measure it in the new font.
        EXPECT_EQ(w.Label1.Bounds().height, height);
        // The hints come in the system's status font for the density.
        LOGFONTA hint{};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(w.HintWindow(), WM_GETFONT, 0, 0)),
                   sizeof hint, &hint);
        NONCLIENTMETRICSA metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        EXPECT_EQ(hint.lfHeight, MulDiv(metrics.lfStatusFont.lfHeight, c.dpi, 96));
    }
}

// The per-density call that the hints' font comes from, made to fail, or to answer only
// for the metrics structure that Windows since Vista takes.
UINT metricsSizeAsked = 0;
BOOL WINAPI ParametersForDpiFails(UINT, UINT, void*, UINT, UINT) {
    return FALSE;
}
BOOL WINAPI ParametersForDpiOfVista(UINT action, UINT size, void* data, UINT, UINT dpi) {
    metricsSizeAsked = size;
    // NONCLIENTMETRICSW with iPaddedBorderWidth: 500 bytes and 4, for either word size.
    if (action != SPI_GETNONCLIENTMETRICS || size != 504 ||
        static_cast<NONCLIENTMETRICSW*>(data)->cbSize != 504)
        return FALSE;
    if (!SystemParametersInfoW(action, size, data, 0)) return FALSE;
    auto& status = static_cast<NONCLIENTMETRICSW*>(data)->lfStatusFont;
    status.lfHeight = MulDiv(status.lfHeight, static_cast<int>(dpi), 96);
    return TRUE;
}

TEST_F(WindowDensityTest, HintsTakeTheStatusFontAtTheDensityEvenWhereThePerDensityCallFails) {
    TVessarin& w = Open();
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const auto calls = DensityCalls();
    static const struct {
        const char* what;
        BOOL(WINAPI* call)(UINT, UINT, void*, UINT, UINT);
    } cases[] = {
        {"the per-density call fails: the plain one, scaled", ParametersForDpiFails},
        {"the per-density call takes the size of Windows since Vista", ParametersForDpiOfVista},
        {"no per-density call", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DensityCalls().systemParametersInfoForDpi = c.call;
        metricsSizeAsked = 0;
        ChangeDensity(144);
        LOGFONTW hint{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(w.HintWindow(), WM_GETFONT, 0, 0)),
                   sizeof hint, &hint);
        EXPECT_EQ(hint.lfHeight, MulDiv(metrics.lfStatusFont.lfHeight, 144, 96));
        if (c.call == ParametersForDpiOfVista) {
            EXPECT_EQ(metricsSizeAsked, 504u);
        }
        ChangeDensity(96);
    }
    DensityCalls() = calls;
}

TEST_F(WindowDensityTest, BackAt96ItIsTodaysWindowAgainWithEverythingTheUserDid) {
    TVessarin& w = Open();
    const TLayout made = Layout(w);

    w.txtAccessPath.SetText(Utf16Of("C:\\Office\\MSACCESS.EXE"));
    w.cboDataBasePath.AddItem(L"C:\\data\\orders.mdb");
    w.cboDataBasePath.AddItem(L"C:\\data\\stock.mdb");
    w.cboDataBasePath.SetItemIndex(1);
    w.cboDataBasePath.SetText(Utf16Of("C:\\data\\stock.mdb"));
    w.chkExclusive.SetChecked(true);
    SendMessageA(w.txtAccessPath.Handle(), EM_SETSEL, 3, 9);
    w.cboDataBasePath.SetFocus();
    SendMessageA(w.cboDataBasePath.Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(w.cboDataBasePath.DroppedDown());
    SendMessageA(w.cboDataBasePath.Handle(), CB_SETEDITSEL, 0, MAKELPARAM(2, 7));

    for (int dpi : {120, 144, 96}) {
        SCOPED_TRACE(dpi);
        ChangeDensity(dpi);
        // An open list closes, as it does when the window is moved.
        EXPECT_FALSE(w.cboDataBasePath.DroppedDown());
        EXPECT_EQ(Utf8Of(w.txtAccessPath.Text()), "C:\\Office\\MSACCESS.EXE");
        EXPECT_EQ(Utf8Of(w.cboDataBasePath.Text()), "C:\\data\\stock.mdb");
        ASSERT_EQ(w.cboDataBasePath.ItemCount(), 2);
        EXPECT_EQ(w.cboDataBasePath.Item(0), L"C:\\data\\orders.mdb");
        EXPECT_EQ(w.cboDataBasePath.ItemIndex(), 1);
        EXPECT_TRUE(w.chkExclusive.Checked());
        EXPECT_FALSE(w.chkRunAsRunTime.Checked());
        EXPECT_TRUE(w.cboDataBasePath.Focused());
        DWORD start = 0, end = 0;
        SendMessageA(w.txtAccessPath.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 3u);
        EXPECT_EQ(end, 9u);
        SendMessageA(w.cboDataBasePath.Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 2u);
        EXPECT_EQ(end, 7u);
    }
    EXPECT_TRUE(Layout(w) == made) << "not the window made at 96";
    EXPECT_TRUE(watcher_->Seen().empty());
}

TEST_F(WindowDensityTest, OpenedOnADenserScreenItIsLaidOutThereBeforeItShows) {
    static const struct { int dpi; } cases[] = {{120}, {144}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        // The window made here and then moved to that density is the yardstick.
        TVessarin& moved = Open();
        EXPECT_EQ(SendMessageA(moved.cboDataBasePath.Handle(), CB_GETDROPPEDWIDTH, 0, 0), 450);
        ChangeDensity(c.dpi);
        const TLayout expected = Layout(moved);
        Close();

        auto form = std::make_unique<TVessarinOnScreen>(c.dpi);
        TVessarinOnScreen& opened = *form;
        Open(std::move(form));
        EXPECT_FALSE(opened.visibleWhenAsked);
        EXPECT_EQ(opened.Density(), c.dpi);
        EXPECT_TRUE(Layout(opened) == expected) << "not the window moved to that density";
        EXPECT_EQ(Layout(opened).droppedWidth, MulDiv(450, e2e::TextHeightAt(c.dpi), 13));
        EXPECT_EQ(IconSize(WindowIcon(opened.Handle(), ICON_SMALL)).cx, MulDiv(16, c.dpi, 96));
        Close();
    }
    EXPECT_TRUE(watcher_->Seen().empty());
}

TEST_F(WindowDensityTest, TheIconsAreTheImagesForTheSystemsSizesAtEachDensity) {
    TVessarin& w = Open();
    static const struct {
        int dpi, small, large;
    } cases[] = {{96, 16, 32}, {144, 24, 48}, {96, 16, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        ChangeDensity(c.dpi);
        const SIZE small = IconSize(WindowIcon(w.Handle(), ICON_SMALL));
        const SIZE large = IconSize(WindowIcon(w.Handle(), ICON_BIG));
        EXPECT_EQ(small.cx, c.small);
        EXPECT_EQ(small.cy, c.small);
        EXPECT_EQ(large.cx, c.large);
        EXPECT_EQ(large.cy, c.large);
    }
    // At 96 the title bar shows the icon's own 16-pixel image, not the 32-pixel one
    // shrunk; the class, which Windows falls back to, holds the same.
    HICON own = StoredIconImage(16), shrunk = StoredIconImage(32);
    ASSERT_TRUE(own && shrunk);
    const auto ownPixels = IconPixels(own, 16);
    ASSERT_NE(IconPixels(shrunk, 16), ownPixels) << "the two images must tell apart";
    EXPECT_EQ(IconPixels(WindowIcon(w.Handle(), ICON_SMALL), 16), ownPixels);
    EXPECT_EQ(IconPixels(reinterpret_cast<HICON>(GetClassLongPtrA(w.Handle(), GCLP_HICONSM)), 16),
              ownPixels);
    DestroyIcon(own);
    DestroyIcon(shrunk);
}

TEST_F(WindowDensityTest, ADensityChangeTakesTheProposedPlaceAndSizeInOneMove) {
    TVessarin& w = Open();
    static const struct {
        int dpi, dx, dy;
    } cases[] = {{120, 300, 40}, {144, -200, 10}, {96, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        RECT before;
        GetWindowRect(w.Handle(), &before);
        TPlacementCounter placements(w.Handle());
        const SIZE answered = ChangeDensity(c.dpi, c.dx, c.dy);
        EXPECT_EQ(placements.Count(), 1);
        RECT after, client;
        GetWindowRect(w.Handle(), &after);
        GetClientRect(w.Handle(), &client);
        EXPECT_EQ(after.left, before.left + c.dx);
        EXPECT_EQ(after.top, before.top + c.dy);
        // The proposed size where Windows draws the frame at the new density; Wine draws
        // it at the system's, and the client area is the table's size either way.
        EXPECT_EQ(after.right - after.left, answered.cx);
        EXPECT_EQ(client.right, MulDiv(436, e2e::TextHeightAt(c.dpi), 13));
        EXPECT_EQ(client.bottom, MulDiv(203, e2e::TextHeightAt(c.dpi), 13));
    }
}

} // namespace
