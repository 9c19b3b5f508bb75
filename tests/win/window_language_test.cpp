// The window in the language of the user's Windows. This program runs once for each
// language of the string tables, under that language's locale (Wine takes a process's
// language from it); QUILLORA_TEST_LANGUAGE names the table the run must show, such as
// 0x0007 for German. What the window shows is compared with that table, read on its
// own through FindResourceEx, so that every language is held to its own texts.
#include "WindowFixture.h"

#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "Fonts.h"
#include "Format.h"
#include "Locale.h"
#include "LayerTexts.h"
#include "Resources.h"
#include "StringTables.h"
#include "Text.h"
#include "TextIds.h"

namespace {

// A text of the run's table, in UTF-8, the process code page.
std::string Expected(unsigned id) {
    return Utf8Of(TableString(GetModuleHandleW(nullptr), id, e2e::TestLanguage()));
}

HFONT FontOf(const TWinControl& control);

// The shortcut letter, as the keyboard types it (UTF-16).
wchar_t Shortcut(unsigned id) {
    return static_cast<wchar_t>(ShortcutOf(Expected(id)));
}

wchar_t Lower(wchar_t letter) {
    return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(
        CharLowerW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(letter)))));
}

class WindowLanguageTest : public WindowTest {};

TEST_F(WindowLanguageTest, TheRunSpeaksTheLanguageOfItsTable) {
    ASSERT_FALSE(Expected(IDS_CLOSE).empty()) << "no table for " << std::hex << e2e::TestLanguage();
    EXPECT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), PRIMARYLANGID(e2e::TestLanguage()));
    EXPECT_EQ(ResourceText(IDS_ACCESS_PATH_LABEL), Expected(IDS_ACCESS_PATH_LABEL));
}

TEST_F(WindowLanguageTest, CaptionsNamesAndHintsComeFromTheTable) {
    TVessarin& w = Open();
    const std::pair<TWinControl*, unsigned> cases[] = {
        {&w.Label1, IDS_ACCESS_PATH_LABEL},
        {&w.Label2, IDS_DATABASE_PATH_LABEL},
        {&w.cmdClose, IDS_CLOSE},
        {&w.cmdRun, IDS_OPEN_DATABASE},
        {&w.cmdRunAccess, IDS_RUN_ACCESS},
        {&w.chkRunAsRunTime, IDS_RUN_TIME},
        {&w.chkExclusive, IDS_EXCLUSIVE},
        // The browse buttons' names, which screen readers announce.
        {&w.cmdBrowseAfterAccess, IDS_BROWSE_ACCESS},
        {&w.cmdcmdBrowseAfterDBFile, IDS_BROWSE_DATABASE},
    };
    for (const auto& [control, id] : cases) {
        SCOPED_TRACE(control->Name());
        EXPECT_EQ(Utf8Of(WideWindowText(control->Handle())), Expected(id));
    }
    EXPECT_EQ(w.lblFileDateTime.Caption(), Expected(IDS_NO_FILE));
    EXPECT_EQ(w.lblVersion.Caption(), FormatText(Expected(IDS_VERSION), {"1", "7", "510"}));
    // The same in every language.
    EXPECT_EQ(Utf8Of(WideWindowText(w.Handle())), "Quillora");
    EXPECT_EQ(w.Label3.Caption(), "\xc2\xa9 Corvenna");

    // The window font is the table's: its first installed face, at its heights.
    std::wstring face;
    for (const std::wstring& candidate : FontFaces(Expected(IDS_FONT_FACES)))
        if (face.empty() && FontInstalled(candidate)) face = candidate;
    ASSERT_FALSE(face.empty()) << Expected(IDS_FONT_FACES) << ": none installed";
    const struct {
        TWinControl* control;
        int height;
    } fonts[] = {
        {&w.Label1, std::atoi(Expected(IDS_FONT_HEIGHT).c_str())},
        {&w.cmdRun, std::atoi(Expected(IDS_FONT_HEIGHT).c_str())},
        {&w.lblVersion, w.Scale(std::atoi(Expected(IDS_SMALL_FONT_HEIGHT).c_str()))},
    };
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.control->Name());
        LOGFONTW font{};
        GetObjectW(FontOf(*f.control), sizeof font, &font);
        EXPECT_EQ(std::wstring(font.lfFaceName), face);
        EXPECT_EQ(font.lfHeight, -f.height);
        EXPECT_GT(f.height, 0);
    }

    std::vector<std::string> hints;
    HWND tips = w.HintWindow();
    for (int i = 0, n = static_cast<int>(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0)); i < n; ++i) {
        wchar_t text[512] = L"";
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.lpszText = text;
        SendMessageW(tips, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tool));
        hints.push_back(Utf8Of(text));
    }
    EXPECT_EQ(hints, (std::vector<std::string>{
                         Expected(IDS_BROWSE_DATABASE), Expected(IDS_OPEN_DATABASE_HINT),
                         Expected(IDS_RUN_TIME_HINT), Expected(IDS_EXCLUSIVE_HINT),
                         Expected(IDS_RUN_ACCESS_HINT)}));
}

// The names of a file dialog's filters, as its file-type box lists them.
std::vector<std::string> FilterNames(HWND dialog) {
    HWND types = GetDlgItem(dialog, cmb1);
    std::vector<std::string> names;
    for (int i = 0, n = static_cast<int>(SendMessageW(types, CB_GETCOUNT, 0, 0)); i < n; ++i) {
        std::wstring name(static_cast<size_t>(SendMessageW(types, CB_GETLBTEXTLEN, i, 0)) + 1,
                          L'\0');
        name.resize(static_cast<size_t>(
            SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name.data()))));
        names.push_back(Utf8Of(name));
    }
    return names;
}

TEST_F(WindowLanguageTest, BrowseDialogsListTheFiltersByTheirNamesInTheLanguage) {
    TVessarin& w = Open();
    static const struct {
        void (TVessarin::*browse)();
        unsigned first;
    } cases[] = {
        {&TVessarin::cmdBrowseAfterAccessClick, IDS_FILTER_PROGRAM},
        {&TVessarin::cmdcmdBrowseAfterDBFileClick, IDS_FILTER_DATABASE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        std::vector<std::string> shown;
        watcher_->SetHandler([&shown](HWND dialog) {
            shown = FilterNames(dialog);
            return IDCANCEL;
        });
        (w.*c.browse)();
        Pump();
        EXPECT_EQ(shown,
                  (std::vector<std::string>{Expected(c.first), Expected(IDS_FILTER_ALL_FILES)}));
    }
}

TEST_F(WindowLanguageTest, MessageBoxesSpeakTheLanguage) {
    TTempDir dir;
    const std::string notAProgram = dir.MakeFile("settings.qqq", 10);
    const std::string database = dir.MakeFile("orders.mdb", 10);
    const std::string text = dir.MakeFile("notes.txt", 1);

    TVessarin& w = Open();
    SendMessageA(w.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({Utf16Of(text)})), 0);
    Pump();
    // The shell refuses a file that is no program.
    w.txtAccessPath.SetText(Utf16Of(notAProgram));
    w.cboDataBasePath.SetText(Utf16Of(database));
    w.cmdRunClick();
    Pump();
    auto seen = watcher_->Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, Expected(IDS_WRONG_EXTENSION));
    // Where the message reads from right to left, the name is a left-to-right run in it.
    const bool mirrored = Expected(IDS_LAYER_LAYOUT) == "RTL";
    EXPECT_EQ(seen[0].text, Expected(IDS_ONLY_MDB_FILES) + "\r\r" +
                                (mirrored ? "\xe2\x80\xaanotes.txt\xe2\x80\xac" : "notes.txt"));
    EXPECT_EQ(seen[1].caption, Expected(IDS_ERROR));
    EXPECT_EQ(seen[1].text, Expected(IDS_CANNOT_RUN_ACCESS));
    WindowTest::TearDown();

    // A stored value of another type stops the start with the store's error, in the
    // application's box.
    SetDword(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", 1);
    Open();
    seen = watcher_->Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Quillora");
    EXPECT_EQ(seen[0].text, FormatText(Expected(IDS_LAYER_INVALID_DATA_TYPE), {"AccessPath"}));
}

TEST_F(WindowLanguageTest, EachShortcutReachesItsControl) {
    e2e::TFakeAccess access;
    TTempDir dir;
    const std::string database = dir.MakeFile("orders.mdb", 10);
    enum TEffect {
        kFocusAccessPath,
        kFocusDataBase,
        kToggleRunTime,
        kToggleExclusive,
        kClose,
        kStart
    };
    const struct {
        unsigned id;
        TEffect effect;
    } cases[] = {
        {IDS_ACCESS_PATH_LABEL, kFocusAccessPath},
        {IDS_DATABASE_PATH_LABEL, kFocusDataBase},
        {IDS_RUN_TIME, kToggleRunTime},
        {IDS_EXCLUSIVE, kToggleExclusive},
        {IDS_CLOSE, kClose},
        {IDS_OPEN_DATABASE, kStart},
        // The label before it takes a shared letter, as in English.
        {IDS_RUN_ACCESS, Lower(Shortcut(IDS_RUN_ACCESS)) == Lower(Shortcut(IDS_ACCESS_PATH_LABEL))
                             ? kFocusAccessPath
                             : kStart},
    };
    for (const auto& c : cases) {
        for (bool alt : {true, false}) {
            const wchar_t letter = Shortcut(c.id);
            SCOPED_TRACE(Expected(c.id) + (alt ? " with Alt" : " on a focused button"));
            ASSERT_NE(letter, 0);
            access.Reset();
            TVessarin& w = Open();
            w.txtAccessPath.SetText(Utf16Of(access.Path()));
            w.cboDataBasePath.SetText(Utf16Of(database));
            w.ApplyEnablingRule();
            // Without Alt, letters are shortcuts while a button or check box has the focus.
            (alt ? static_cast<TWinControl&>(w.cboDataBasePath) : w.cmdRunAccess).SetFocus();
            if (alt)
                AltKey(Lower(letter));
            else
                Char(letter);
            switch (c.effect) {
            case kFocusAccessPath: EXPECT_EQ(GetFocus(), w.txtAccessPath.Handle()); break;
            case kFocusDataBase: EXPECT_TRUE(w.cboDataBasePath.Focused()); break;
            case kToggleRunTime: EXPECT_TRUE(w.chkRunAsRunTime.Checked()); break;
            case kToggleExclusive: EXPECT_TRUE(w.chkExclusive.Checked()); break;
            case kClose: EXPECT_FALSE(WindowExists()); break;
            case kStart: EXPECT_TRUE(access.WaitForCommandLine().has_value()); break;
            }
            EXPECT_TRUE(watcher_->Seen().empty());
            WindowTest::TearDown();
        }
    }
}

// The characters of a text that the font has no glyph for (the box drawn in their
// place), leaving out the "&" of a shortcut and the controls such as TAB.
std::wstring MissingGlyphs(HFONT font, const std::wstring& text) {
    std::wstring shown;
    for (wchar_t c : text)
        if (c >= L' ' && c != L'&') shown += c;
    if (shown.empty()) return {};
    std::vector<WORD> glyphs(shown.size());
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    const DWORD done = GetGlyphIndicesW(dc, shown.c_str(), static_cast<int>(shown.size()),
                                        glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    if (done == GDI_ERROR) return shown;
    std::wstring missing;
    for (size_t i = 0; i < shown.size(); ++i)
        if (glyphs[i] == 0xFFFF) missing += shown[i];
    return missing;
}

std::wstring TypicalDatabaseFile(const TTempDir& dir, HFONT font);

TEST_F(WindowLanguageTest, EveryLetterOfEveryTextHasAGlyphInTheFontThatDrawsIt) {
    TVessarin& w = Open();
    TTempDir dir;
    w.cboDataBasePath.SetText(Utf16Of(Utf8Of(TypicalDatabaseFile(dir, FontOf(w.lblFileDateTime)))));
    w.ShowFileInfo();
    Pump();
    for (TWinControl* control : std::initializer_list<TWinControl*>{
             &w.Label1, &w.Label2, &w.lblFileDateTime, &w.lblVersion, &w.Label3, &w.cmdClose,
             &w.cmdRun, &w.cmdRunAccess, &w.chkRunAsRunTime, &w.chkExclusive}) {
        SCOPED_TRACE(control->Name());
        const std::wstring text = control->WideCaption();
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(Utf8Of(MissingGlyphs(FontOf(*control), text)), "") << Utf8Of(text);
    }
    // The hints, in the font of the hint window.
    const HFONT hintFont = reinterpret_cast<HFONT>(SendMessageW(w.HintWindow(), WM_GETFONT, 0, 0));
    for (unsigned id : {IDS_BROWSE_DATABASE, IDS_OPEN_DATABASE_HINT, IDS_RUN_TIME_HINT,
                        IDS_EXCLUSIVE_HINT, IDS_RUN_ACCESS_HINT}) {
        const std::wstring hint = Utf16(Expected(id));
        EXPECT_EQ(Utf8Of(MissingGlyphs(hintFont, hint)), "") << Expected(id);
    }
}

// ---- right to left ----

RECT OnScreen(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

TEST_F(WindowLanguageTest, TheWindowIsMirroredWhereTheLanguageReadsRightToLeft) {
    TVessarin& w = Open();
    const bool mirrored = Expected(IDS_LAYER_LAYOUT) == "RTL";
    ASSERT_TRUE(mirrored || Expected(IDS_LAYER_LAYOUT) == "LTR") << Expected(IDS_LAYER_LAYOUT);
    for (int dpi : {96, 120}) {
        SCOPED_TRACE(dpi);
        // At 120 as Windows lays out a window moved to such a screen.
        SIZE size{0, 0};
        SendMessageW(w.Handle(), kGetDpiScaledSizeMessage, static_cast<WPARAM>(dpi),
                     reinterpret_cast<LPARAM>(&size));
        RECT proposed = OnScreen(w.Handle());
        SendMessageW(w.Handle(), kDpiChangedMessage, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&proposed));
        Pump();
        EXPECT_EQ((GetWindowLongPtrW(w.Handle(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0, mirrored);
        // Each browse button beside the end of its box where the text ends.
        const std::pair<HWND, HWND> browse[] = {
            {w.txtAccessPath.Handle(), w.cmdBrowseAfterAccess.Handle()},
            {w.cboDataBasePath.Handle(), w.cmdcmdBrowseAfterDBFile.Handle()}};
        for (const auto& [box, button] : browse) {
            EXPECT_EQ(OnScreen(button).right <= OnScreen(box).left, mirrored);
            EXPECT_EQ(OnScreen(button).left >= OnScreen(box).right, !mirrored);
        }
        // The row of buttons reads from the side the language starts on: Close first.
        const LONG close = OnScreen(w.cmdClose.Handle()).left,
                   runAccess = OnScreen(w.cmdRunAccess.Handle()).left,
                   run = OnScreen(w.cmdRun.Handle()).left;
        EXPECT_EQ(run < runAccess && runAccess < close, mirrored);
        EXPECT_EQ(close < runAccess && runAccess < run, !mirrored);
        // The table's places, counted from the side the language starts on.
        const RECT open = RectInParent(w.cmdRun.Handle());
        EXPECT_EQ(open.left, w.Scale(316));
        EXPECT_EQ(open.top, w.Scale(176));
        // The program's texts read in the language's order; paths read as paths.
        for (HWND child = GetWindow(w.Handle(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            const LONG_PTR style = GetWindowLongPtrW(child, GWL_EXSTYLE);
            const bool path =
                child == w.txtAccessPath.Handle() || child == w.cboDataBasePath.Handle();
            EXPECT_EQ((style & WS_EX_RTLREADING) != 0, mirrored && !path);
            EXPECT_EQ((style & WS_EX_LAYOUTRTL) != 0, mirrored && !path);
        }
    }
    // A path in its box reads from the left, its field too.
    EXPECT_EQ(GetWindowLongPtrW(w.cboDataBasePath.EditHandle(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
    // The side picture keeps its orientation in the mirrored window: painted into a
    // mirrored surface, its rows come out as they are, not reversed.
    ASSERT_TRUE(w.Image1.Picture());
    const TBounds b = w.Image1.Bounds();
    const int width = b.left + b.width + 8, height = b.top + 20;
    auto rowOf = [&](DWORD layout) {
        const auto pixels = PixelsDrawn(width, height, [&](HDC dc) {
            SetLayout(dc, layout);
            w.Image1.Paint(dc);
        });
        const size_t y = static_cast<size_t>(b.top + 10) * width;
        std::vector<DWORD> row(pixels.begin() + y, pixels.begin() + y + width);
        // The picture's own columns, wherever the layout put them.
        row.erase(std::remove(row.begin(), row.end(), DWORD{0}), row.end());
        return row;
    };
    const std::vector<DWORD> plain = rowOf(0);
    const std::vector<DWORD> shown = rowOf(mirrored ? LAYOUT_RTL : 0);
    ASSERT_GT(plain.size(), 40u);
    // How far apart two rows are, colour by colour, over their common length.
    auto distance = [](const std::vector<DWORD>& one, const std::vector<DWORD>& other) {
        long long sum = 0;
        for (size_t i = 0; i < std::min(one.size(), other.size()); ++i)
            for (int shift : {0, 8, 16})
                sum += std::abs(static_cast<int>((one[i] >> shift) & 0xFF) -
                                static_cast<int>((other[i] >> shift) & 0xFF));
        return sum;
    };
    const std::vector<DWORD> reversed(plain.rbegin(), plain.rend());
    EXPECT_LT(distance(shown, plain), distance(shown, reversed)) << "the picture is reversed";
}

// ---- every text fits ----

// What a control shows, in the form's client area.
struct TShown {
    const char* name;
    RECT r;
    bool framed; // inside the bevel's frame
};

RECT Box(int left, int top, int right, int bottom) {
    return RECT{left, top, right, bottom};
}

HFONT FontOf(const TWinControl& control) {
    return reinterpret_cast<HFONT>(SendMessageW(control.Handle(), WM_GETFONT, 0, 0));
}

// The columns and rows that hold ink when the window prints itself at the given size,
// within the part scanned; in the window's own coordinates.
RECT PrintedInk(HWND window, int width, int height, const RECT& scan) {
    const auto pixels = PixelsDrawn(width, height, [&](HDC dc) {
        RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    });
    // Controls fill their background with white or the face colour; ink is the rest.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const DWORD faceBits = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    RECT ink{width, height, 0, 0};
    for (int y = scan.top; y < scan.bottom; ++y)
        for (int x = scan.left; x < scan.right; ++x)
            if (const DWORD pixel = pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF;
                pixel != 0xFFFFFF && pixel != faceBits) {
                ink.left = std::min<LONG>(ink.left, x);
                ink.top = std::min<LONG>(ink.top, y);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
    return ink;
}

// What a control shows at its size, and what it shows when it is made much wider:
// the difference is what its size cuts off.
struct TPrinted {
    RECT atSize, widened;
};
TPrinted PrintedAtSizeAndWidened(HWND control, int border) {
    const RECT r = RectInParent(control);
    const int width = r.right - r.left, height = r.bottom - r.top, more = 400;
    TPrinted printed;
    printed.atSize =
        PrintedInk(control, width, height, {border, border, width - border, height - border});
    SetWindowPos(control, nullptr, 0, 0, width + more, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    printed.widened = PrintedInk(control, width + more, height,
                                 {border, border, width + more - border, height - border});
    SetWindowPos(control, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return printed;
}

std::vector<TShown> Shown(TVessarin& w) {
    std::vector<TShown> shown;
    // Labels: their windows reach past their text, so their ink is all there is.
    for (TLabel* label : {&w.Label1, &w.Label2, &w.lblFileDateTime, &w.lblVersion, &w.Label3}) {
        const RECT r = RectInParent(label->Handle());
        RECT ink = PrintedAtSizeAndWidened(label->Handle(), 0).atSize;
        EXPECT_LT(ink.left, ink.right) << label->Name() << " shows nothing";
        OffsetRect(&ink, r.left, r.top);
        shown.push_back({label->Name(), ink, true});
    }
    // A check box shows its box and its whole caption from its left.
    for (TCheckBox* check : {&w.chkRunAsRunTime, &w.chkExclusive}) {
        const RECT r = RectInParent(check->Handle());
        const TPrinted printed = PrintedAtSizeAndWidened(check->Handle(), 0);
        EXPECT_EQ(printed.atSize.right, printed.widened.right)
            << check->Name() << ": its caption is cut";
        shown.push_back(
            {check->Name(), Box(r.left, r.top, r.left + printed.widened.right, r.bottom), true});
    }
    // A push button shows its caption whole inside its frame.
    for (TButton* button : {&w.cmdClose, &w.cmdRunAccess, &w.cmdRun}) {
        const TPrinted printed =
            PrintedAtSizeAndWidened(button->Handle(), MulDiv(3, w.Density(), 96));
        EXPECT_EQ(printed.atSize.right - printed.atSize.left,
                  printed.widened.right - printed.widened.left)
            << button->Name() << ": its caption is cut";
        shown.push_back({button->Name(), button->Bounds().Rect(), false});
    }
    for (TWinControl* field :
         std::initializer_list<TWinControl*>{&w.txtAccessPath, &w.cboDataBasePath,
                                             &w.cmdBrowseAfterAccess, &w.cmdcmdBrowseAfterDBFile})
        shown.push_back({field->Name(), field->Bounds().Rect(), true});
    return shown;
}

// A database file with a typical summary line: the date of this year whose long form
// in this locale is of middle length (the longest ones may leave no room in any
// language, English too), 9:30 in the morning, and 1.5 MB, as in the README's picture.
std::wstring TypicalDatabaseFile(const TTempDir& dir, HFONT font) {
    std::vector<std::pair<int, SYSTEMTIME>> dates;
    for (int day = 0; day < 365; ++day) {
        FILETIME time;
        const SYSTEMTIME first{2026, 1, 0, 1, 9, 30, 0, 0};
        SystemTimeToFileTime(&first, &time);
        ULARGE_INTEGER at{{time.dwLowDateTime, time.dwHighDateTime}};
        at.QuadPart += static_cast<ULONGLONG>(day) * 24 * 3600 * 10000000ull;
        time = FILETIME{at.LowPart, at.HighPart};
        SYSTEMTIME date;
        FileTimeToSystemTime(&time, &date);
        dates.emplace_back(TextExtent(font, Utf16(LongDateText(date))).cx, date);
    }
    std::sort(dates.begin(), dates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::wstring path = dir.MakeWideFile(L"", L"Orders.mdb", 1572864);
    SetLastWriteLocal(path, dates[dates.size() / 2].second);
    return path;
}

TEST_F(WindowLanguageTest, EveryTextFitsAndNothingOverlapsAt96And120PixelsPerInch) {
    TVessarin& w = Open();
    ASSERT_EQ(w.Density(), 96);
    TTempDir dir;
    w.cboDataBasePath.SetText(Utf16Of(Utf8Of(TypicalDatabaseFile(dir, FontOf(w.lblFileDateTime)))));
    w.ShowFileInfo();
    Pump();
    ASSERT_NE(w.lblFileDateTime.Caption(), Expected(IDS_NO_FILE));

    for (int dpi : {96, 120}) {
        SCOPED_TRACE(dpi);
        // Laid out for that density as Windows asks a window on such a screen to be.
        SIZE size{0, 0};
        SendMessageW(w.Handle(), kGetDpiScaledSizeMessage, static_cast<WPARAM>(dpi),
                     reinterpret_cast<LPARAM>(&size));
        RECT proposed{0, 0, size.cx, size.cy};
        SendMessageW(w.Handle(), kDpiChangedMessage, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&proposed));
        Pump();
        ASSERT_EQ(w.Density(), dpi);

        RECT client;
        GetClientRect(w.Handle(), &client);
        RECT frame = w.Bevel1.Bounds().Rect();
        InflateRect(&frame, -1, -1);
        const auto shown = Shown(w);
        for (const TShown& a : shown) {
            SCOPED_TRACE(a.name);
            RECT inside;
            IntersectRect(&inside, &a.r, a.framed ? &frame : &client);
            EXPECT_TRUE(EqualRect(&inside, &a.r))
                << "runs past the " << (a.framed ? "frame" : "window") << ": " << a.r.left << ","
                << a.r.top << "-" << a.r.right << "," << a.r.bottom;
            for (const TShown& b : shown) {
                if (&a >= &b) continue;
                // The version line lies on the top rows of the copyright line by design.
                if (std::string(a.name) == "Label3" || std::string(b.name) == "Label3")
                    if (std::string(a.name) == "lblVersion" || std::string(b.name) == "lblVersion")
                        continue;
                RECT both;
                EXPECT_FALSE(IntersectRect(&both, &a.r, &b.r))
                    << "runs into " << b.name << ": " << a.r.left << "," << a.r.top << "-"
                    << a.r.right << "," << a.r.bottom << " and " << b.r.left << "," << b.r.top
                    << "-" << b.r.right << "," << b.r.bottom;
            }
        }
    }
}

} // namespace
