#include "DialogKeys.h"

namespace {

// Letters of accelerators ignore letter case, by the system's rules for the user's
// language.
bool SameLetter(wchar_t a, wchar_t b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, &a, 1, &b, 1) == CSTR_EQUAL;
}

} // namespace

void TDialogKeys::SetControls(std::vector<TControl*> stored, std::vector<TControl*> tabOrder,
                              TControl* defaultControl, TControl* cancelControl) {
    stored_ = std::move(stored);
    tabOrder_ = std::move(tabOrder);
    default_ = defaultControl;
    cancel_ = cancelControl;
}

TControl* TDialogKeys::Focused() const {
    for (TControl* control : stored_)
        if (control->Focused()) return control;
    return nullptr;
}

TControl* TDialogKeys::AcceleratorFor(wchar_t letter) const {
    for (TControl* control : stored_) {
        const wchar_t accelerator = control->Accelerator();
        if (accelerator && SameLetter(accelerator, letter)) return control;
    }
    return nullptr;
}

bool TDialogKeys::Key(UINT message, WPARAM key, TModifiers modifiers) {
    switch (message) {
    case WM_KEYDOWN: {
        if (modifiers.alt || modifiers.control) return false;
        if (key == VK_TAB) {
            SelectNext(!modifiers.shift);
            return true;
        }
        if (key != VK_RETURN && key != VK_ESCAPE) return false;
        TControl* focused = Focused();
        // An open drop-down list takes the key and only closes.
        if (focused && focused->WantsKey(key)) return false;
        if (key == VK_ESCAPE) {
            if (cancel_) cancel_->Click();
        } else if (focused && focused->TakesEnter()) {
            focused->Click();
        } else if (default_ && default_->CanFocus()) {
            default_->Click();
        }
        return true;
    }
    case WM_SYSCHAR:
    case WM_CHAR: {
        // Without Alt, letters are accelerators only while a button or a check box has
        // the focus.
        if (message == WM_CHAR) {
            TControl* focused = Focused();
            if (!focused || !focused->LettersAccelerate()) return false;
        }
        TControl* target = AcceleratorFor(static_cast<wchar_t>(key));
        if (!target) return false;
        target->Accelerate();
        return true;
    }
    default: return false;
    }
}

bool TDialogKeys::HeldBack(UINT message, WPARAM key, HWND target) const {
    const bool toCancel = cancel_ && cancel_->Windowed() && target == cancel_->Handle();
    switch (message) {
    // Esc goes on to click the cancel control; keys to the cancel control work it.
    case WM_KEYDOWN:
    case WM_KEYUP: return !toCancel && key != VK_ESCAPE;
    case WM_CHAR:
    case WM_DEADCHAR: return !toCancel;
    // Alt with a letter: the cancel control's accelerator only. The system's own keys
    // (Alt+F4, Alt+Space) come as WM_SYSKEYDOWN and go on.
    case WM_SYSCHAR:
        // Alt+Space opens the system menu.
        return key != L' ' && (!cancel_ || AcceleratorFor(static_cast<wchar_t>(key)) != cancel_);
    case WM_SYSKEYDOWN:
        // The system's own keys go on: Alt+F4 closes, Alt+Space opens the system menu,
        // and a letter or digit with Alt becomes the WM_SYSCHAR judged above. The others
        // work the focused control: Alt+Down opens a list, Shift+F10 a context menu.
        return !(key == VK_F4 || key == VK_SPACE || key == VK_MENU || key == VK_SHIFT ||
                 key == VK_CONTROL || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'));
    case WM_MOUSEMOVE: return false;
    default:
        // The buttons and the wheel, in the client area of the form or of a control: the
        // title bar and the frame (non-client messages) still move and close the window.
        return message >= WM_MOUSEFIRST && message <= 0x020E /* WM_MOUSEHWHEEL */ && !toCancel;
    }
}

void TDialogKeys::SelectNext(bool forward) {
    const int count = static_cast<int>(tabOrder_.size());
    int current = -1;
    for (int i = 0; i < count; ++i)
        if (tabOrder_[i]->Focused()) current = i;
    for (int step = 1; step <= count; ++step) {
        const int start = current < 0 ? (forward ? -1 : count) : current;
        const int i = ((start + (forward ? step : -step)) % count + count) % count;
        TControl* control = tabOrder_[i];
        if (control->TabStop() && control->CanFocus()) {
            control->SetFocus();
            return;
        }
    }
}
