// The application object: title, main window, message loop and the error box.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

class TForm;

class TApplication {
  public:
    // Declares awareness of the screen density and loads the common controls.
    void Initialize();
    void SetTitle(const std::string& title) { title_ = title; }
    const std::string& Title() const { return title_; }

    // Creates the form's window; the first form created becomes the main form. When
    // that fails, the error is shown, nothing of the window is left and the result
    // is false.
    bool CreateForm(TForm& form);
    TForm* MainForm() const { return mainForm_; }

    // Runs the message loop until the main form closes; returns at once when there
    // is no main window.
    void Run();
    // Handles every message waiting in the queue, as the loop does, and returns.
    void ProcessMessages();

    // Shows the error's message in a modal box with the error icon, captioned with
    // the title. Never throws: it is called where exceptions must stop.
    void ShowException(const std::exception& error) noexcept;
    void ShowException(const char* message) noexcept;
    // Catches whatever the current catch block holds and shows it.
    void HandleCurrentException() noexcept;

  private:
    void HandleMessage(MSG& msg);
    std::string title_;
    TForm* mainForm_ = nullptr;
};

extern TApplication Application;
