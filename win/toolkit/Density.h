// A form's measures at a screen's density: its fonts (the face that its language's table
// names, the first one installed, and the heights in pixels at 96 pixels per inch), the
// scale of its layout (the window font's text height against the design's), its outer
// size with the frame as Windows draws it there, its icons in the sizes shown there, and
// the system's status font there. The calls of newer Windows that answer per density
// are looked up once.
#pragma once

#include <windows.h>

#include <string>

#include "Handles.h"

// The calls that Windows answers per density (Windows 10 version 1607 and later), each
// null where Windows has none. Looked up once, when first wanted; a test may put a call
// of its own in place of one.
struct TDensityCalls {
    UINT(WINAPI* dpiForWindow)(HWND);
    BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT);
    BOOL(WINAPI* systemParametersInfoForDpi)(UINT, UINT, void*, UINT, UINT);
    int(WINAPI* systemMetricsForDpi)(int, UINT);
};
TDensityCalls& DensityCalls();

// NONCLIENTMETRICSW as Windows Vista and later define it, the oldest Windows the program
// runs on: with iPaddedBorderWidth, which the headers leave out for older Windows. Newer
// Windows take no other size.
#if WINVER >= 0x0600
using TNonClientMetrics = NONCLIENTMETRICSW;
#else
struct TNonClientMetrics : NONCLIENTMETRICSW {
    int iPaddedBorderWidth;
};
#endif

class TDensity {
  public:
    // The window font's face from a list separated by ";" (the first installed one;
    // the first named where none is), its height and the small font's in pixels at 96
    // pixels per inch, and the text height that the design was measured with.
    void ChooseFont(const std::string& faces, int fontHeight, int smallFontHeight,
                    int designTextHeight);
    const std::wstring& Face() const { return face_; }

    // The fonts and the scale at a density. The fonts made before are handed back, for
    // whatever still shows them until it has the new ones.
    struct TFonts {
        UniqueFont font, small;
    };
    TFonts Set(int dpi);
    int Dpi() const { return dpi_; }
    HFONT Font() const { return fonts_.font.get(); }
    HFONT SmallFont() const { return fonts_.small.get(); }
    // Scale from the design to this density: text height / design text height.
    int TextHeight() const { return textHeight_; }
    int Scale(int value) const { return MulDiv(value, textHeight_, designTextHeight_); }

    // The outer size of a client area of the design's size laid out at dpi, in a frame
    // of that style drawn at frameDpi.
    SIZE OuterSize(int designWidth, int designHeight, DWORD style, int dpi, int frameDpi) const;
    // The density that Windows gives the window itself; 0 where it gives none.
    static int OfWindow(HWND window);
    // The density of the screen, the system's.
    static int OfScreen();

    // The program's icon resource in the size of a system measure (SM_CXICON,
    // SM_CXSMICON) at this density: its own image of that size, or one that Windows
    // makes from a larger one.
    UniqueIcon Icon(const char* name, int metric) const;
    // The system's status font at this density; false where the system gives none.
    bool StatusFont(LOGFONTW& font) const;

  private:
    UniqueFont MakeFont(int pixels) const;
    int MeasureTextHeight(HFONT font) const;

    std::wstring face_;
    int fontHeight_ = 11, smallFontHeight_ = 9, designTextHeight_ = 13;
    int dpi_ = 96, textHeight_ = 13;
    TFonts fonts_;
};
