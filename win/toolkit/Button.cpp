#include "Button.h"

void TButton::Click() {
    Fire(OnClick);
}

void TButton::Notify(int code) {
    if (code == BN_CLICKED) Click();
}
