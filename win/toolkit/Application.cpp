#include "Application.h"

#include "Text.h"

#include "Dynamic.h"
#include "Forms.h"
#include "LayerTexts.h"
#include "Resources.h"

#include <commctrl.h>

TApplication Application;

void TApplication::Initialize() {
    // Newer than Windows XP: looked up at run time.
    if (auto setAware = ProcAddress<BOOL(WINAPI*)()>("user32.dll", "SetProcessDPIAware"))
        setAware();
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
}

bool TApplication::CreateForm(TForm& form) {
    if (!mainForm_) mainForm_ = &form;
    form.SetEvents({
        [this] { HandleCurrentException(); },
        // The main form's end ends the message loop.
        [this](TForm& closed) {
            if (&closed == mainForm_) PostQuitMessage(0);
        },
        [this](TForm& destroyed) {
            if (&destroyed == mainForm_) mainForm_ = nullptr;
        },
    });
    try {
        form.Create();
        return form.Handle() != nullptr;
    } catch (...) {
        HandleCurrentException();
        // A window that was not made whole is never shown: left hidden, it would keep
        // the program running with nothing to close.
        form.DestroyHandle();
        return false;
    }
}

void TApplication::HandleMessage(MSG& msg) {
    bool handled = false;
    try {
        handled = mainForm_ && mainForm_->Handle() && mainForm_->PreTranslateMessage(msg);
    } catch (...) {
        // Keyboard shortcuts run handlers from here: their errors are shown too.
        HandleCurrentException();
        handled = true;
    }
    if (handled) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void TApplication::Run() {
    if (!mainForm_ || !mainForm_->Handle()) return;
    MSG msg;
    // The W calls: a character reaches the window in UTF-16, whatever the code page.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        HandleMessage(msg);
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        HandleMessage(msg);
    }
}

void TApplication::ShowException(const char* message) noexcept {
    HWND owner = mainForm_ ? mainForm_->Handle() : nullptr;
    MessageBoxW(owner, Utf16(message).c_str(), Utf16(title_).c_str(),
                MB_OK | MB_ICONERROR | MessageBoxReading());
}

void TApplication::ShowException(const std::exception& error) noexcept {
    ShowException(error.what());
}

void TApplication::HandleCurrentException() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(LayerText(IDS_LAYER_UNKNOWN_ERROR, "Unknown error.").c_str());
    }
}
