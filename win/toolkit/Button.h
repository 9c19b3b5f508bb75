// A push button.
#pragma once

#include "WinControl.h"

class TButton : public TWinControl {
  public:
    static constexpr TKind kKind = TKind::Button;
    TKind Kind() const override { return kKind; }
    void Bind(TNotifyEvent event) override { OnClick = std::move(event); }
    wchar_t Accelerator() const override { return CanFocus() ? AcceleratorOf(WideCaption()) : 0; }
    void Accelerate() override { Click(); }
    void Click() override;
    bool TakesEnter() const override { return true; }
    bool LettersAccelerate() const override { return true; }
    void Notify(int code) override;
    TNotifyEvent OnClick;
};
