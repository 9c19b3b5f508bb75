// The window told that its screen changed its density, as Windows tells a window
// dragged to a screen of another density: first the size question, then the change
// with the rectangle that the answer makes. It lays itself out as a window made at
// that density, and keeps everything the user has done.
#include "WindowFixture.h"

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
    SIZE ChangeDensity(int dpi) {
        SIZE size{0, 0};
        EXPECT_TRUE(SendMessageW(form_->Handle(), kGetDpiScaledSizeMessage,
                                 static_cast<WPARAM>(dpi), reinterpret_cast<LPARAM>(&size)));
        RECT window;
        GetWindowRect(form_->Handle(), &window);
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
        bool operator==(const TLayout& other) const {
            auto same = [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; };
            if (!same(client, other.client) || fonts != other.fonts ||
                itemHeight != other.itemHeight || controls.size() != other.controls.size())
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
        return layout;
    }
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

TEST_F(WindowDensityTest, BackAt96ItIsTodaysWindowAgainWithEverythingTheUserDid) {
    TVessarin& w = Open();
    const TLayout made = Layout(w);

    w.txtAccessPath.SetText("C:\\Office\\MSACCESS.EXE");
    w.cboDataBasePath.AddItem("C:\\data\\orders.mdb");
    w.cboDataBasePath.AddItem("C:\\data\\stock.mdb");
    w.cboDataBasePath.SetItemIndex(1);
    w.cboDataBasePath.SetText("C:\\data\\stock.mdb");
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
        EXPECT_EQ(w.txtAccessPath.Text(), "C:\\Office\\MSACCESS.EXE");
        EXPECT_EQ(w.cboDataBasePath.Text(), "C:\\data\\stock.mdb");
        ASSERT_EQ(w.cboDataBasePath.ItemCount(), 2);
        EXPECT_EQ(w.cboDataBasePath.Item(0), "C:\\data\\orders.mdb");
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

} // namespace
