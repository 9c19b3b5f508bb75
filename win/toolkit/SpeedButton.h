#pragma once

#include "WinControl.h"

// A flat push button with a glyph, worked with the mouse; it never takes the focus,
// neither by Tab nor by a click. An owner-drawn button window: assistive technology
// sees a push button named by its text, which is never drawn, and can press it.
class TSpeedButton : public TWinControl {
  public:
    static constexpr TKind kKind = TKind::SpeedButton;
    TKind Kind() const override { return kKind; }
    ~TSpeedButton() override;
    void Create(HWND form, const TControlParams& params) override;
    void Bind(TNotifyEvent event) override { OnClick = std::move(event); }
    bool Down() const { return down_; }
    void Click() override;
    void Notify(int code) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    TNotifyEvent OnClick;

  private:
    static LRESULT CALLBACK MouseProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);
    LRESULT Mouse(UINT msg, WPARAM wParam, LPARAM lParam);
    // Reports a click to the form, as the system's buttons do.
    void Clicked();
    void SetLook(bool down, bool hot);
    HIMAGELIST glyph_ = nullptr;
    SIZE glyphSize_{0, 0};
    int margin_ = -1;
    bool pressing_ = false; // mouse captured by this button
    bool down_ = false;     // drawn pressed
    bool hot_ = false;
    bool tracking_ = false; // asked for WM_MOUSELEAVE
};
