// What assistive technology finds in the launcher window: every input field and button
// has a name, the captions read as static text, the decoration has no window, and the
// labels follow the system's colours in high contrast.
#include "WindowFixture.h"

#include <cwctype>

#include "Settings.h"

#include <oleacc.h>

#include <cctype>

namespace {

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = L"";
    GetClassNameW(hwnd, name, 64);
    return name;
}

// A caption as a name: without the accelerator's "&" ("&&" is a plain ampersand).
std::wstring WithoutAccelerator(const std::wstring& text) {
    std::wstring name;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        name += text[i];
    }
    return name;
}

bool HasOwnText(HWND hwnd) {
    std::wstring cls = ClassOf(hwnd);
    return lstrcmpiW(cls.c_str(), L"Button") == 0 || lstrcmpiW(cls.c_str(), L"Static") == 0;
}

// The static text that Windows names a control without text of its own by: the nearest
// window before it in z-order that is a static, unless a control that starts a tab
// group comes first. Null when there is none.
HWND LabelWindowOf(HWND control) {
    for (HWND w = GetWindow(control, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
        if (lstrcmpiW(ClassOf(w).c_str(), L"Static") == 0) return w;
        LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
        if ((style & (WS_GROUP | WS_TABSTOP)) == (WS_GROUP | WS_TABSTOP)) return nullptr;
    }
    return nullptr;
}

// The name, keyboard shortcut and role that in-process oleacc gives the window; empty
// and 0 where it gives none.
struct TAccessible {
    std::wstring name, shortcut;
    long role = 0;
};

TAccessible AccessibleOf(HWND hwnd) {
    TAccessible result;
    IAccessible* acc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&acc))))
        return result;
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (acc->get_accName(self, &text) == S_OK && text) result.name = text;
    SysFreeString(text);
    text = nullptr;
    if (acc->get_accKeyboardShortcut(self, &text) == S_OK && text) result.shortcut = text;
    SysFreeString(text);
    VARIANT role;
    VariantInit(&role);
    if (acc->get_accRole(self, &role) == S_OK && role.vt == VT_I4) result.role = role.lVal;
    acc->Release();
    return result;
}

class WindowAccessTest : public WindowTest {};

TEST_F(WindowAccessTest, InputFieldsBrowseButtonsAndCaptionsAreNamedAsWindowsNamesThem) {
    TVessarin& w = Open();
    enum TNamedBy { kLabel, kOwnText };
    const struct {
        TWinControl& control;
        const wchar_t* name;
        TNamedBy namedBy;
        bool oleaccNames;    // Wine's oleacc gives the name too
        wchar_t accelerator; // of the label, or 0
        long role;           // where Wine's oleacc gives one of its own, else 0
    } cases[] = {
        {w.txtAccessPath, L"Path to Microsoft\u00ae Access executable:", kLabel, true, L'A',
         ROLE_SYSTEM_TEXT},
        {w.cboDataBasePath, L"Path to a Microsoft\u00ae Access database:", kLabel, false, L'D', 0},
        {w.cmdBrowseAfterAccess, L"Select the Microsoft Access executable.", kOwnText, true, 0, 0},
        {w.cmdcmdBrowseAfterDBFile, L"Select a Access database.", kOwnText, true, 0, 0},
        {w.lblFileDateTime, L"No File", kOwnText, true, 0, 0},
        {w.lblVersion, L"Version 1.7 (build 510)", kOwnText, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control.Name());
        HWND hwnd = c.control.Handle();
        if (c.namedBy == kLabel) {
            // The label stands immediately before its control.
            HWND label = GetWindow(hwnd, GW_HWNDPREV);
            ASSERT_EQ(ClassOf(label), L"Static");
            ASSERT_EQ(LabelWindowOf(hwnd), label);
            EXPECT_EQ(WithoutAccelerator(WideWindowText(label)), c.name);
            const wchar_t letter = TControl::AcceleratorOf(WideWindowText(label));
            EXPECT_EQ(std::towupper(letter), static_cast<wint_t>(c.accelerator));
        } else {
            EXPECT_EQ(WideWindowText(hwnd), c.name);
        }
        const TAccessible accessible = AccessibleOf(hwnd);
        if (c.oleaccNames) {
            EXPECT_EQ(accessible.name, c.name);
        }
        if (c.role) {
            EXPECT_EQ(accessible.role, c.role);
        }
        if (c.namedBy == kLabel && !accessible.shortcut.empty()) {
            EXPECT_EQ(accessible.shortcut, std::wstring(L"Alt+") + c.accelerator);
        }
    }
    // The browse buttons are push buttons that never take the focus by Tab.
    for (TSpeedButton* button : {&w.cmdBrowseAfterAccess, &w.cmdcmdBrowseAfterDBFile}) {
        SCOPED_TRACE(button->Name());
        EXPECT_EQ(ClassOf(button->Handle()), L"Button");
        LONG_PTR style = GetWindowLongPtrW(button->Handle(), GWL_STYLE);
        LONG_PTR type = style & BS_TYPEMASK;
        EXPECT_TRUE(type == BS_OWNERDRAW || type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
        EXPECT_FALSE(style & WS_TABSTOP);
    }
}

TEST_F(WindowAccessTest, EveryWindowInsideIsNamedAndTheDecorationHasNone) {
    TVessarin& w = Open();
    int children = 0;
    for (HWND c = GetWindow(w.Handle(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        ++children;
        SCOPED_TRACE(Utf8Of(ClassOf(c)));
        HWND label = LabelWindowOf(c);
        const std::wstring name = HasOwnText(c) ? WithoutAccelerator(WideWindowText(c))
                                  : label       ? WithoutAccelerator(WideWindowText(label))
                                                : L"";
        EXPECT_FALSE(name.empty());
    }
    // Seven controls that take the focus, two browse buttons and five labels.
    EXPECT_EQ(children, 14);
    // The side picture and the bevel's frame are painted by the window itself.
    for (POINT p : {POINT{5, 150}, POINT{200, 7}, POINT{432, 100}})
        EXPECT_EQ(ChildWindowFromPointEx(w.Handle(), p, CWP_ALL), w.Handle());
}

TEST_F(WindowAccessTest, BrowseButtonsPressedByAssistiveTechnologyOpenTheirDialog) {
    TVessarin& w = Open();
    for (TSpeedButton* button : {&w.cmdBrowseAfterAccess, &w.cmdcmdBrowseAfterDBFile}) {
        SCOPED_TRACE(button->Name());
        watcher_->Clear();
        watcher_->SetHandler([](HWND) { return IDCANCEL; });
        w.chkExclusive.SetFocus();
        // What the system's accessibility proxy for a button sends when it is pressed.
        SendMessageA(button->Handle(), BM_CLICK, 0, 0);
        Pump();
        EXPECT_EQ(watcher_->Seen().size(), 1u);
        EXPECT_EQ(GetFocus(), w.chkExclusive.Handle());
    }
}

// The form's client area as the screen shows it, a row after another.
std::vector<DWORD> ShownPixels(HWND form) {
    UpdateWindow(form);
    RECT client;
    GetClientRect(form, &client);
    MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const int width = client.right - client.left, height = client.bottom - client.top;
    return PixelsDrawn(width, height, [&](HDC dc) {
        HDC screen = GetDC(nullptr);
        BitBlt(dc, 0, 0, width, height, screen, client.left, client.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
    });
}

TEST_F(WindowAccessTest, ACaptionThatChangesLeavesNothingOfTheOneBefore) {
    TTempDir dir;
    const std::string file = dir.MakeFile("a longer name than most.mdb", 1572864);
    // Started with the short summary, and changed to it from the long one.
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase", "");
    TVessarin& fresh = Open();
    ASSERT_EQ(fresh.lblFileDateTime.Caption(), "No File");
    const std::vector<DWORD> expected = ShownPixels(fresh.Handle());
    Close();

    SetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase", file);
    TVessarin& w = Open();
    ASSERT_NE(w.lblFileDateTime.Caption(), "No File");
    const std::vector<DWORD> longer = ShownPixels(w.Handle());
    w.cboDataBasePath.SetText(Utf16Of(""));
    w.ShowFileInfo();
    Pump();
    Pump();
    const std::vector<DWORD> shown = ShownPixels(w.Handle());
    EXPECT_NE(longer, expected);
    RECT client;
    GetClientRect(w.Handle(), &client);
    // The summary's row, across the frame (the side picture may not be there yet).
    const int top = w.lblFileDateTime.Bounds().top,
              bottom = top + w.lblFileDateTime.Bounds().height;
    const TBounds& frame = w.Bevel1.Bounds();
    size_t differing = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = frame.left; x < frame.left + frame.width; ++x)
            differing += shown[y * client.right + x] != expected[y * client.right + x];
    EXPECT_EQ(differing, 0u);
}

TEST(LabelColours, TheSmallGrayTextsTakeTheSystemsGrayTextInHighContrast) {
    static const struct {
        bool grayText, highContrast;
        COLORREF expected;
    } cases[] = {
        {false, false, GetSysColor(COLOR_WINDOWTEXT)},
        {true, false, RGB(128, 128, 128)},
        {false, true, GetSysColor(COLOR_WINDOWTEXT)},
        {true, true, GetSysColor(COLOR_GRAYTEXT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "gray " << c.grayText << ", high contrast " << c.highContrast);
        EXPECT_EQ(LabelTextColor(c.grayText, c.highContrast), c.expected);
    }
}

TEST_F(WindowAccessTest, LabelsAskTheWindowForTheirColoursWhenTheyPaint) {
    ASSERT_FALSE(HighContrastOn()) << "the test machine's mode is left as it is";
    TVessarin& w = Open();
    static const struct {
        TLabel TVessarin::*label;
        COLORREF text;
    } cases[] = {
        {&TVessarin::Label1, GetSysColor(COLOR_WINDOWTEXT)},
        {&TVessarin::lblFileDateTime, GetSysColor(COLOR_WINDOWTEXT)},
        {&TVessarin::Label3, RGB(128, 128, 128)},
        {&TVessarin::lblVersion, RGB(128, 128, 128)},
    };
    for (const auto& c : cases) {
        TLabel& label = w.*c.label;
        SCOPED_TRACE(label.Name());
        HDC dc = CreateCompatibleDC(nullptr);
        SetTextColor(dc, RGB(1, 2, 3));
        SendMessageA(w.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(label.Handle()));
        EXPECT_EQ(GetTextColor(dc), c.text);
        DeleteDC(dc);
    }
}

} // namespace
