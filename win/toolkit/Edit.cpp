#include "Edit.h"

void TEdit::Create(HWND form, const TControlParams& params) {
    TWinControl::Create(form, params);
    SendMessageA(Handle(), EM_LIMITTEXT, 0, 0); // no length limit
}

void TEdit::Notify(int code) {
    if (code == EN_CHANGE) Fire(OnChange);
}
