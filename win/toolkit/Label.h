#pragma once

#include "WinControl.h"

// A static text window. One that names an input field stands immediately before it in
// z-order, where screen readers look for the name of a control without text of its
// own; its accelerator moves the focus to that control. Its window reaches past the
// end of its text: glyphs may be drawn a little beyond the width that they measure,
// and the window would cut them off. A label sized to its text whose line would end
// past its limit draws its TAB as a jump to a nearer tab stop, as far as that makes
// the line fit.
class TLabel : public TWinControl {
  public:
    static constexpr TKind kKind = TKind::Label;
    TKind Kind() const override { return kKind; }
    ~TLabel() override;
    void Create(HWND form, const TControlParams& params) override;
    void Place(const TControlParams& params) override;
    // Sets the caption; an auto-sized label takes the size of its text.
    void SetCaption(const std::string& caption);
    void SetFocusControl(TWinControl* control) override { focusControl_ = control; }
    wchar_t Accelerator() const override {
        return focusControl_ && focusControl_->CanFocus() ? AcceleratorOf(WideCaption()) : 0;
    }
    // Moves the focus to its control.
    void Accelerate() override { focusControl_->SetFocus(); }
    // On the form's face colour.
    void Paint(HDC dc) override;
    HBRUSH ControlColor(HDC dc) override;

    // The distance of its tab stops, in average character widths.
    int TabLength() const { return tabLength_; }

  private:
    static constexpr int kSystemTabLength = 8;
    static LRESULT CALLBACK PaintProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);
    // Measures the text and places the window around it.
    void Arrange();
    // Draws the text with its own tab stops where the system's would not fit.
    void DrawTabbed(HDC dc);
    HFONT font_ = nullptr;
    unsigned flags_ = lfNone; // of its row: lfAutoSize, lfRightCenter, lfSmallGrayFont
    int limit_ = 0;
    bool rightToLeft_ = false;
    int tabLength_ = kSystemTabLength;
    TWinControl* focusControl_ = nullptr;
};

// The colour of a label's text: the window text, or gray for the small texts; while
// high contrast is on, the system's gray text colour instead of the fixed gray.
COLORREF LabelTextColor(bool grayText, bool highContrast);
// Windows' high-contrast mode is on.
bool HighContrastOn();
