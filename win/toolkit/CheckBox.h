#pragma once

#include "WinControl.h"

// A check box with its caption to the right. A caption that measures longer than the
// English one takes as much more room to its right; the English one keeps the row's
// width.
class TCheckBox : public TWinControl {
  public:
    static constexpr TKind kKind = TKind::CheckBox;
    TKind Kind() const override { return kKind; }
    void Place(const TControlParams& params) override;
    bool Checked() const { return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void SetChecked(bool checked) {
        SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    void Bind(TNotifyEvent event) override { OnClick = std::move(event); }
    wchar_t Accelerator() const override { return CanFocus() ? AcceleratorOf(WideCaption()) : 0; }
    // Takes the focus and toggles, as a click does.
    void Accelerate() override;
    bool LettersAccelerate() const override { return true; }
    void Click() override;
    void Notify(int code) override;
    TNotifyEvent OnClick;
};
