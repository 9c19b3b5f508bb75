#include "CheckBox.h"

#include "Text.h"

void TCheckBox::Place(const TControlParams& params) {
    TWinControl::Place(params);
    const int extra = TextExtent(params.font, WideCaption()).cx -
                      TextExtent(params.font, Utf16(params.englishText)).cx;
    if (extra <= 0) return;
    TBounds b = Bounds();
    b.width += extra;
    SetBounds(b);
    SetWindowPos(Handle(), nullptr, 0, 0, b.width, b.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCheckBox::Accelerate() {
    SetFocus();
    SetChecked(!Checked());
    Click();
}

void TCheckBox::Click() {
    Fire(OnClick);
}

void TCheckBox::Notify(int code) {
    // A click by the mouse, the space bar or assistive technology (BM_CLICK).
    if (code != BN_CLICKED) return;
    SetChecked(!Checked());
    Click();
}
