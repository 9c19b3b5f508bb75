// The real program on a screen of 120 pixels per inch: the window, its controls and
// its fonts come out larger in the ratio of the window font's text height to 13.
#include "Driver.h"

#include <gtest/gtest.h>

#include "ControlIds.h"

using namespace e2e;

namespace {

// Text height of the digit "0" in Tahoma at the window font's height for this density.
int TextHeightAt(int pixelsPerInch) {
    HFONT font = CreateFontA(-MulDiv(11, pixelsPerInch, 96), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                             ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, "0", 1, &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return size.cy;
}

RECT ClientRectOf(HWND control, HWND window) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(ScreenDensity, EverythingScalesByTheMeasuredTextHeight) {
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    static const struct { int ppi; } cases[] = {{96}, {120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ppi);
        TScopedDword logPixels("Control Panel\\Desktop", "LogPixels", static_cast<DWORD>(c.ppi));
        int height = TextHeightAt(c.ppi);
        ASSERT_GT(height, 0);
        if (c.ppi == 96) {
            ASSERT_EQ(height, 13) << "Tahoma must be installed in the prefix";
        } else {
            ASSERT_GT(height, 13);
        }
        auto scale = [height](int v) { return MulDiv(v, height, 13); };

        TQuilloraProcess program("");
        HWND window = program.WaitForWindow();
        ASSERT_NE(window, nullptr);
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, scale(436));
        EXPECT_EQ(client.bottom, scale(203));

        static const struct {
            int id, left, top, width, height;
        } controls[] = {
            {idCmdClose, 76, 176, 117, 25},
            {idCmdRun, 316, 176, 117, 25},
            {idTxtAccessPath, 80, 32, 313, 21},
            {idChkExclusive, 88, 148, 177, 17},
        };
        for (const auto& control : controls) {
            SCOPED_TRACE(control.id);
            RECT r = ClientRectOf(program.Control(control.id), window);
            EXPECT_EQ(r.left, scale(control.left));
            EXPECT_EQ(r.top, scale(control.top));
            EXPECT_EQ(r.right - r.left, scale(control.width));
            EXPECT_EQ(r.bottom - r.top, scale(control.height));
        }
        // The list's rows grow with the font.
        EXPECT_EQ(SendMessageA(program.Control(idCboDataBasePath), CB_GETITEMHEIGHT, 0, 0),
                  scale(13));

        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
    }
}

} // namespace
