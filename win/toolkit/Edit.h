// A single-line edit field.
#pragma once

#include "WinControl.h"

class TEdit : public TWinControl {
  public:
    static constexpr TKind kKind = TKind::Edit;
    TKind Kind() const override { return kKind; }
    void Create(HWND form, const TControlParams& params) override;
    void SelectAll() { SendMessageA(Handle(), EM_SETSEL, 0, -1); }
    void Bind(TNotifyEvent event) override { OnChange = std::move(event); }
    void Notify(int code) override;
    TNotifyEvent OnChange;
};
