// The keyboard of a form, as a dialog manager over its controls: Tab and Shift+Tab
// through the controls that take the focus by their tab order, Enter for the focused
// button or else the default one, Esc for the cancel one, accelerators with and without
// Alt, and what input is held back while the form waits. It knows its controls only through
// TControl, so stand-ins serve as well as windows.
//
// The system's own dialog manager (IsDialogMessage) would do Tab, Enter and Esc, but it
// lets a focused push button take Enter only while that button is the default one,
// which it becomes only when the dialog manager itself moved the focus there; and a
// label's accelerator would go to the next tab stop after the label, which a field
// outside the Tab order is not. So the targets come from the form's table instead.
#pragma once

#include <windows.h>

#include <vector>

#include "Control.h"

// The keys held down with a key.
struct TModifiers {
    bool alt = false, control = false, shift = false;
};

class TDialogKeys {
  public:
    // stored: every control in the form's stored order, where a label comes before the
    // control after it: an accelerator goes to the first one that answers it. tabOrder:
    // those that take the focus, by their tab order. The default control takes Enter, the
    // cancel control Esc.
    void SetControls(std::vector<TControl*> stored, std::vector<TControl*> tabOrder,
                     TControl* defaultControl, TControl* cancelControl);

    // A key message for the form or one of its controls (WM_KEYDOWN, WM_CHAR,
    // WM_SYSCHAR): true when it did what the key does, and the message is done.
    bool Key(UINT message, WPARAM key, TModifiers modifiers);
    // Input that a form holds back while it waits: everything but what goes to the
    // cancel control, Esc, the cancel control's accelerator and the system's keys (Alt+F4,
    // Alt+Space). The mouse's buttons and wheel in the client areas too; target: the
    // window the message goes to.
    bool HeldBack(UINT message, WPARAM key, HWND target) const;

    // The focus to the next (or previous) control that can take it, in tab order.
    void SelectNext(bool forward);
    // The focused control, or none.
    TControl* Focused() const;
    // The control whose accelerator the letter is, in stored order; none when no
    // control answers it. Letters ignore case by the rules of the user's language.
    TControl* AcceleratorFor(wchar_t letter) const;

  private:
    std::vector<TControl*> stored_, tabOrder_;
    TControl* default_ = nullptr;
    TControl* cancel_ = nullptr;
};
