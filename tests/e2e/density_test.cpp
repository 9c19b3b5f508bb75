// The real program on a screen of 120 pixels per inch: the window, its controls and
// its fonts come out larger in the ratio of the window font's text height to 13. And
// the program started at 96 and then told that its screen has another density, as
// Windows tells a window dragged to another screen, shows what the program started
// at that density shows.
#include "Driver.h"

#include <gtest/gtest.h>

#include "ControlIds.h"
#include "TableForm.h"

using namespace e2e;

namespace {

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

// What Windows sends the window of another process whose screen becomes one of that
// density: the size question, then the change with the rectangle at the given place
// and of the answered size. Their parameters point into that process, as Windows'
// own do.
void ChangeDensity(DWORD processId, HWND window, int dpi, POINT place) {
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    ASSERT_NE(process, nullptr);
    void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
    ASSERT_NE(remote, nullptr);
    SIZE size{0, 0};
    DWORD_PTR result = 0;
    WriteProcessMemory(process, remote, &size, sizeof size, nullptr);
    EXPECT_TRUE(SendMessageTimeoutW(window, kGetDpiScaledSizeMessage, static_cast<WPARAM>(dpi),
                                    reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 10000,
                                    &result));
    EXPECT_TRUE(result) << "the size question is answered";
    ReadProcessMemory(process, remote, &size, sizeof size, nullptr);
    const RECT proposed{place.x, place.y, place.x + size.cx, place.y + size.cy};
    WriteProcessMemory(process, remote, &proposed, sizeof proposed, nullptr);
    EXPECT_TRUE(SendMessageTimeoutW(window, kDpiChangedMessage, MAKEWPARAM(dpi, dpi),
                                    reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 10000,
                                    &result));
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
}

// The window's client area as the screen shows it, one 32-bit pixel after another.
std::vector<DWORD> ClientPicture(HWND window, SIZE& size) {
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    size = {client.right, client.bottom};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size.cx, size.cy, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const auto* first = static_cast<const DWORD*>(bits);
    std::vector<DWORD> pixels(first, first + static_cast<size_t>(size.cx) * size.cy);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Shows the window as it settles: the side picture is decoded once the window takes
// input, and the focus leaves the database box for a check box, whose caret would
// blink.
std::vector<DWORD> SettledPicture(TQuilloraProcess& program, HWND window, SIZE& size) {
    PressKey(program.Focused() ? program.Focused() : window, VK_TAB);
    EXPECT_TRUE(
        WaitUntil([&] { return program.Focused() == program.Control(idChkRunAsRunTime); }, 5000));
    Sleep(1500);
    return ClientPicture(window, size);
}

TEST(ScreenDensity, ADensityChangeShowsWhatAStartAtThatDensityShows) {
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    // Away from the window, so that nothing shows the mouse over it.
    SetCursorPos(0, 0);
    static const struct { int dpi; } cases[] = {{120}, {144}, {96}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        SIZE madeSize{}, changedSize{};
        std::vector<DWORD> made, changed;
        std::vector<RECT> systemDrawn;
        POINT place{};
        {
            TScopedDword logPixels("Control Panel\\Desktop", "LogPixels",
                                   static_cast<DWORD>(c.dpi));
            TQuilloraProcess program("");
            HWND window = program.WaitForWindow();
            ASSERT_NE(window, nullptr);
            RECT r;
            GetWindowRect(window, &r);
            place = {r.left, r.top};
            made = SettledPicture(program, window, madeSize);
            PostMessageA(window, WM_CLOSE, 0, 0);
            EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
        }
        {
            TScopedDword logPixels("Control Panel\\Desktop", "LogPixels", 96);
            TQuilloraProcess program("");
            HWND window = program.WaitForWindow();
            ASSERT_NE(window, nullptr);
            // There and back: from 96 to another density first, then to this one.
            ChangeDensity(program.ProcessId(), window, c.dpi == 144 ? 120 : 144, place);
            ChangeDensity(program.ProcessId(), window, c.dpi, place);
            changed = SettledPicture(program, window, changedSize);
            // Wine draws a check box's box, and with it where its caption starts, and a
            // combo box's button at its process's density, which no message changes;
            // Windows draws them at the window's.
            auto rectOf = [&](int id) {
                RECT r;
                GetWindowRect(program.Control(id), &r);
                MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
                return r;
            };
            systemDrawn = {rectOf(idChkRunAsRunTime), rectOf(idChkExclusive)};
            RECT box = rectOf(idCboDataBasePath);
            box.left = box.right - (rectOf(idTxtAccessPath).bottom - rectOf(idTxtAccessPath).top);
            systemDrawn.push_back(box);
            PostMessageA(window, WM_CLOSE, 0, 0);
            EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
        }
        ASSERT_EQ(changedSize.cx, madeSize.cx);
        ASSERT_EQ(changedSize.cy, madeSize.cy);
        size_t differing = 0, compared = 0;
        for (int y = 0; y < madeSize.cy; ++y)
            for (int x = 0; x < madeSize.cx; ++x) {
                POINT p{x, y};
                bool drawnAtTheProcessDensity = false;
                for (const RECT& r : systemDrawn)
                    drawnAtTheProcessDensity |= PtInRect(&r, p) != FALSE;
                if (drawnAtTheProcessDensity) continue;
                const size_t i = static_cast<size_t>(y) * madeSize.cx + x;
                differing += (made[i] & 0xFFFFFF) != (changed[i] & 0xFFFFFF);
                ++compared;
            }
        EXPECT_EQ(differing, 0u) << "of " << compared << " pixels";
        EXPECT_GT(compared, made.size() * 9 / 10);
    }
}

} // namespace
