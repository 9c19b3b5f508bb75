// The launcher window's layout, keyboard and hints, driven in-process.
#include "WindowFixture.h"

#include <algorithm>

#include "Driver.h"

#include <commctrl.h>

namespace {

class WindowLayoutTest : public WindowTest {};

TEST_F(WindowLayoutTest, WindowedControlsHaveTheirPlaceAndSizeAt96PixelsPerInch) {
    TVessarin& w = Open();
    ASSERT_EQ(w.ScaleNumerator(), 13) << "the prefix's Tahoma must measure 13 pixels";
    static const struct {
        const char* name;
        int left, top, width, height;
    } cases[] = {
        {"cmdClose", 76, 176, 117, 25},        {"cmdRun", 316, 176, 117, 25},
        {"txtAccessPath", 80, 32, 313, 21},    {"cboDataBasePath", 80, 76, 313, 21},
        {"chkRunAsRunTime", 88, 124, 213, 17}, {"chkExclusive", 88, 148, 177, 17},
        {"cmdRunAccess", 196, 176, 117, 25},
    };
    TWinControl* controls[] = {&w.cmdClose,        &w.cmdRun,          &w.txtAccessPath,
                               &w.cboDataBasePath, &w.chkRunAsRunTime, &w.chkExclusive,
                               &w.cmdRunAccess};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_STREQ(controls[i]->Name(), cases[i].name);
        RECT r = RectInParent(controls[i]->Handle());
        EXPECT_EQ(r.left, cases[i].left);
        EXPECT_EQ(r.top, cases[i].top);
        EXPECT_EQ(r.right - r.left, cases[i].width);
        if (controls[i] != &w.cboDataBasePath) {
            EXPECT_EQ(r.bottom - r.top, cases[i].height);
        }
    }
    RECT client;
    GetClientRect(w.Handle(), &client);
    EXPECT_EQ(client.right, 436);
    EXPECT_EQ(client.bottom, 203);
}

TEST_F(WindowLayoutTest, CaptionsAreExact) {
    TVessarin& w = Open();
    // In the process code page, UTF-8.
    EXPECT_EQ(w.Label1.Caption(), "Path to Microsoft\xc2\xae &Access executable:");
    EXPECT_EQ(w.Label2.Caption(), "Path to a Microsoft\xc2\xae Access &database:");
    EXPECT_EQ(w.Label3.Caption(), "\xc2\xa9 Corvenna");
    EXPECT_EQ(w.cmdClose.Caption(), "&Close");
    EXPECT_EQ(w.cmdRun.Caption(), "&Open database");
    EXPECT_EQ(w.cmdRunAccess.Caption(), "Run &Access");
    EXPECT_EQ(w.chkRunAsRunTime.Caption(), "Open this database in &Run-Time mode.");
    EXPECT_EQ(w.chkExclusive.Caption(), "Open this database &exclusive.");
    char caption[64];
    GetWindowTextA(w.Handle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Quillora");
    // Labels sized to their text start where they are stored.
    EXPECT_EQ(w.Label1.Bounds().left, 80);
    EXPECT_EQ(w.Label1.Bounds().top, 16);
    EXPECT_GT(w.Label1.Bounds().width, 150);
}

TEST_F(WindowLayoutTest, LabelsShowTheirOwnCharacters) {
    TVessarin& w = Open();
    ExpectLabelShows(w.Label1, L"Path to Microsoft\u00ae &Access executable:");
    ExpectLabelShows(w.Label2, L"Path to a Microsoft\u00ae Access &database:");
}

TEST_F(WindowLayoutTest, TabCyclesThroughTheControlsThatTakeTheFocus) {
    TVessarin& w = Open();
    ASSERT_FALSE(w.cmdRun.Enabled());
    w.cboDataBasePath.SetFocus();
    HWND forward[] = {w.chkRunAsRunTime.Handle(), w.chkExclusive.Handle(), w.cmdRunAccess.Handle(),
                      w.cmdClose.Handle()};
    for (HWND expected : forward) {
        Key(VK_TAB);
        EXPECT_EQ(GetFocus(), expected);
    }
    Key(VK_TAB);
    EXPECT_TRUE(w.cboDataBasePath.Focused());
    // Backwards with Shift.
    Key(VK_TAB, true);
    EXPECT_EQ(GetFocus(), w.cmdClose.Handle());
    Key(VK_TAB, true);
    EXPECT_EQ(GetFocus(), w.cmdRunAccess.Handle());
}

// A window started with the mouse hides the focus rectangle until the keyboard is used;
// Tab shows it, as the system's dialog manager does: it asks the window to clear the
// hidden focus from its state (WM_CHANGEUISTATE), which Windows then hands to every
// control. Wine keeps no such state, so the test reads the request.
std::vector<WPARAM> uiStateChanges;
LRESULT CALLBACK RecordUiStateChange(int code, WPARAM wParam, LPARAM lParam) {
    const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call.message == WM_CHANGEUISTATE)
        uiStateChanges.push_back(call.wParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(WindowLayoutTest, TabShowsTheFocusRectangle) {
    TVessarin& w = Open();
    w.cboDataBasePath.SetFocus();
    uiStateChanges.clear();
    HHOOK hook =
        SetWindowsHookExW(WH_CALLWNDPROC, RecordUiStateChange, nullptr, GetCurrentThreadId());
    Key(VK_TAB);
    Key(VK_TAB, true);
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(w.cboDataBasePath.Focused());
    const WPARAM clearHiddenFocus = MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS);
    EXPECT_EQ(std::count(uiStateChanges.begin(), uiStateChanges.end(), clearHiddenFocus), 2);
}

TEST_F(WindowLayoutTest, TabVisitsTheOpenButtonOnlyWhileItIsEnabled) {
    TVessarin& w = Open();
    w.txtAccessPath.SetText(Utf16Of("C:\\a.exe"));
    w.cboDataBasePath.SetText(Utf16Of("C:\\b.mdb"));
    w.ApplyEnablingRule();
    w.chkExclusive.SetFocus();
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), w.cmdRun.Handle());
}

TEST_F(WindowLayoutTest, AcceleratorsMoveTheFocusOrToggle) {
    TVessarin& w = Open();
    w.cmdClose.SetFocus();
    AltKey('a');
    EXPECT_EQ(GetFocus(), w.txtAccessPath.Handle());
    AltKey('d');
    EXPECT_TRUE(w.cboDataBasePath.Focused());
    AltKey('r');
    EXPECT_TRUE(w.chkRunAsRunTime.Checked());
    EXPECT_EQ(GetFocus(), w.chkRunAsRunTime.Handle());
    AltKey('e');
    EXPECT_TRUE(w.chkExclusive.Checked());
    AltKey('E');
    EXPECT_FALSE(w.chkExclusive.Checked());
    // Without Alt, letters act only while a button or check box has the focus.
    w.cmdRunAccess.SetFocus();
    Char('a');
    EXPECT_EQ(GetFocus(), w.txtAccessPath.Handle());
    Char('d');
    EXPECT_EQ(Utf8Of(w.txtAccessPath.Text()), "d") << "in an edit field a letter is text";
    EXPECT_TRUE(WindowExists());
    EXPECT_TRUE(watcher_->Seen().empty());
}

TEST_F(WindowLayoutTest, AltOClicksOpenOnlyWhileEnabled) {
    TTempDir dir;
    // An existing file that is no program: the shell refuses it, which shows the click.
    std::string notAProgram = dir.MakeFile("settings.qqq", 10);
    std::string database = dir.MakeFile("orders.mdb", 10);
    TVessarin& w = Open();
    w.txtAccessPath.SetText(Utf16Of(notAProgram));
    w.cboDataBasePath.SetFocus();
    AltKey('o');
    EXPECT_TRUE(watcher_->Seen().empty());
    w.cboDataBasePath.SetText(Utf16Of(database));
    w.ApplyEnablingRule();
    AltKey('o');
    Pump();
    auto seen = watcher_->Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Error");
}

TEST_F(WindowLayoutTest, KeysStartNothingWhileOpenIsDisabled) {
    // Everything a start needs is there, but the enabling rule has not been applied
    // since the database text was set, so cmdRun is still disabled: a click that
    // reached it anyway would start the stand-in for Access.
    e2e::TFakeAccess access;
    TTempDir dir;
    const std::string database = dir.MakeFile("orders.mdb", 10);
    enum TFocus { kDataBase, kRunAccess, kClose };
    static const struct {
        const char* what;
        TFocus focus;
        bool alt;
        UINT key;          // a virtual key without Alt, else 0
        char letter;       // with Alt, or typed without it
        bool toAccessPath; // the focus moves to txtAccessPath
    } cases[] = {
        {"Enter in the database box", kDataBase, false, VK_RETURN, 0, false},
        {"Alt+O", kDataBase, true, 0, 'o', false},
        {"Alt+A from the database box", kDataBase, true, 0, 'a', true},
        {"Alt+A from a button", kClose, true, 0, 'A', true},
        {"a on a focused button", kRunAccess, false, 0, 'a', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TVessarin& w = Open();
        w.txtAccessPath.SetText(Utf16Of(access.Path()));
        w.cboDataBasePath.SetText(Utf16Of(database));
        ASSERT_FALSE(w.cmdRun.Enabled());
        TWinControl* focus[] = {&w.cboDataBasePath, &w.cmdRunAccess, &w.cmdClose};
        focus[c.focus]->SetFocus();
        if (c.key)
            Key(c.key);
        else if (c.alt)
            AltKey(c.letter);
        else
            Char(c.letter);
        EXPECT_TRUE(WindowExists());
        EXPECT_TRUE(watcher_->Seen().empty());
        if (c.toAccessPath) {
            EXPECT_EQ(GetFocus(), w.txtAccessPath.Handle());
        }
        WindowTest::TearDown();
    }
    // Anything started would have written its record by now.
    Sleep(2000);
    EXPECT_EQ(access.CommandLine(), std::nullopt);
}

TEST_F(WindowLayoutTest, AltCAndEscapeClose) {
    static const struct {
        const char* how;
        bool alt;
    } cases[] = {{"Alt+C", true}, {"Esc", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TVessarin& w = Open();
        w.chkExclusive.SetFocus();
        if (c.alt)
            AltKey('c');
        else
            Key(VK_ESCAPE);
        EXPECT_FALSE(WindowExists());
        TearDown();
        (void)w;
    }
}

TEST_F(WindowLayoutTest, EscapeFirstClosesAnOpenDropDownList) {
    TVessarin& w = Open();
    w.cboDataBasePath.AddItem(L"C:\\one.mdb");
    w.cboDataBasePath.SetFocus();
    SendMessageA(w.cboDataBasePath.Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(w.cboDataBasePath.DroppedDown());
    Key(VK_ESCAPE);
    EXPECT_FALSE(w.cboDataBasePath.DroppedDown());
    EXPECT_TRUE(WindowExists());
    Key(VK_ESCAPE);
    EXPECT_FALSE(WindowExists());
}

TEST_F(WindowLayoutTest, EnterStartsNothingWhileOpenIsDisabled) {
    TVessarin& w = Open();
    w.cboDataBasePath.SetFocus();
    Key(VK_RETURN);
    EXPECT_TRUE(WindowExists());
    // A focused button takes Enter itself.
    w.cmdClose.SetFocus();
    Key(VK_RETURN);
    EXPECT_FALSE(WindowExists());
}

std::vector<std::pair<std::string, RECT>> Hints(HWND tooltips) {
    std::vector<std::pair<std::string, RECT>> hints;
    int count = static_cast<int>(SendMessageA(tooltips, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.lpszText = text;
        SendMessageA(tooltips, TTM_ENUMTOOLSA, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&tool));
        RECT r = tool.rect;
        if (tool.uFlags & TTF_IDISHWND) {
            GetWindowRect(reinterpret_cast<HWND>(tool.uId), &r);
            MapWindowPoints(nullptr, tool.hwnd, reinterpret_cast<POINT*>(&r), 2);
        }
        hints.emplace_back(text, r);
    }
    return hints;
}

TEST_F(WindowLayoutTest, OnlyTheFiveMarkedControlsShowHints) {
    TVessarin& w = Open();
    auto hints = Hints(w.HintWindow());
    static const struct {
        const char* text;
        int left, top;
    } expected[] = {
        {"Select a Access database.", 400, 76},
        {"Open selected database.", 316, 176},
        {"To get Run-Time mode to work your DB must have forms.", 88, 124},
        {"Only you can open DB.", 88, 148},
        {"Run only Access without any database.", 196, 176},
    };
    ASSERT_EQ(hints.size(), std::size(expected));
    for (size_t i = 0; i < hints.size(); ++i) {
        EXPECT_EQ(hints[i].first, expected[i].text);
        EXPECT_EQ(hints[i].second.left, expected[i].left);
        EXPECT_EQ(hints[i].second.top, expected[i].top);
    }
    for (auto& hint : hints)
        EXPECT_NE(hint.second.top, 32) << "the Access browse shows no hint";
}

TEST_F(WindowLayoutTest, SpeedButtonsNeverTakeTheFocus) {
    TVessarin& w = Open();
    w.chkExclusive.SetFocus();
    // A press that leaves the button before release is no click.
    POINT inside{410, 40}, outside{300, 300};
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    EXPECT_TRUE(w.cmdBrowseAfterAccess.Down());
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, outside);
    EXPECT_FALSE(w.cmdBrowseAfterAccess.Down());
    Mouse(WM_LBUTTONUP, 0, outside);
    Pump();
    EXPECT_EQ(GetFocus(), w.chkExclusive.Handle());
    EXPECT_TRUE(watcher_->Seen().empty());

    // A full click opens the dialog (cancelled here) and leaves the focus alone.
    watcher_->SetHandler([](HWND) { return IDCANCEL; });
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    Mouse(WM_LBUTTONUP, 0, inside);
    Pump();
    EXPECT_EQ(watcher_->Seen().size(), 1u);
    EXPECT_EQ(GetFocus(), w.chkExclusive.Handle());
}

TEST_F(WindowLayoutTest, SidePictureShowsItsTopRowsAndTheWindowHasItsIcon) {
    TVessarin& w = Open();
    for (int i = 0; i < 100 && !w.Image1.Picture(); ++i)
        Pump();
    SIZE size = w.Image1.PictureSize();
    EXPECT_EQ(size.cx, 66);
    EXPECT_EQ(size.cy, 249);
    EXPECT_EQ(w.Image1.Bounds().height, 198);
    EXPECT_NE(SendMessageA(w.Handle(), WM_GETICON, ICON_BIG, 0)
                  ? 1
                  : GetClassLongPtrA(w.Handle(), GCLP_HICON),
              0);
    // Painted from the picture: the window's pixel at the picture's corner is not the face colour.
    HDC dc = GetDC(w.Handle());
    COLORREF corner = GetPixel(dc, 5, 150);
    ReleaseDC(w.Handle(), dc);
    EXPECT_NE(corner, GetSysColor(COLOR_BTNFACE));
}

TEST_F(WindowLayoutTest, WindowIsFixedAndCannotBeMaximised) {
    TVessarin& w = Open();
    LONG_PTR style = GetWindowLongPtrA(w.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
}

} // namespace

namespace {

// Width of a single line in the window font, with tab stops every tabLength average
// character widths.
int LineWidth(HFONT font, const std::wstring& text, int tabLength) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    DRAWTEXTPARAMS params{sizeof params, tabLength, 0, 0, 0};
    RECT r{0, 0, 0, 0};
    DrawTextExW(dc, const_cast<wchar_t*>(text.c_str()), -1, &r,
                DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE | DT_TABSTOP, &params);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return r.right;
}

TEST_F(WindowLayoutTest, ALineTooLongForTheFrameJumpsToNearerTabStopsAndOneThatFitsDoesNot) {
    TVessarin& w = Open();
    auto font = reinterpret_cast<HFONT>(SendMessageA(w.lblFileDateTime.Handle(), WM_GETFONT, 0, 0));
    const int room =
        w.Bevel1.Bounds().left + w.Bevel1.Bounds().width - 1 - w.lblFileDateTime.Bounds().left;
    // A date and a tail that run past the frame only with the system's tab stops.
    std::wstring line;
    for (std::wstring date = L"Wednesday, September 30, 2026"; line.empty() && date.size() < 60;
         date += L"i")
        for (std::wstring tail = L"  10:58 PM   Size: 1,536 kb"; tail.size() < 120; tail += L" ") {
            const std::wstring candidate = date + L"\t" + tail;
            if (LineWidth(font, candidate, 8) > room && LineWidth(font, candidate, 4) <= room) {
                line = candidate;
                break;
            }
        }
    ASSERT_FALSE(line.empty()) << "no such line in this font";

    w.lblFileDateTime.SetCaption(Utf8Of(line));
    EXPECT_LT(w.lblFileDateTime.TabLength(), 8);
    EXPECT_GE(w.lblFileDateTime.TabLength(), 4);
    EXPECT_LE(w.lblFileDateTime.Bounds().width, room);
    // Drawn with those stops: the text ends where the label ends, inside the frame.
    EXPECT_EQ(w.lblFileDateTime.Bounds().width,
              LineWidth(font, line, w.lblFileDateTime.TabLength()));
    RECT window;
    GetWindowRect(w.lblFileDateTime.Handle(), &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    const auto pixels = PixelsDrawn(width, height, [&](HDC dc) {
        RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SendMessageW(w.lblFileDateTime.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                     PRF_CLIENT);
    });
    int inkRight = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF) != 0xFFFFFF)
                inkRight = std::max(inkRight, x + 1);
    EXPECT_GT(inkRight, room * 3 / 4) << "the whole line is drawn";
    EXPECT_LE(inkRight, room);

    // A line that fits keeps the system's stops, and the system draws it.
    const std::wstring fits = L"Monday, May 4, 2026\t  9:30 AM            Size: 1,536 kb";
    w.lblFileDateTime.SetCaption(Utf8Of(fits));
    EXPECT_EQ(w.lblFileDateTime.TabLength(), 8);
    ExpectLabelShows(w.lblFileDateTime, fits);
}

} // namespace
