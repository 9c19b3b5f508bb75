// The hints of a form's controls: one tooltip window that shows each control's text when
// the mouse rests on it, in the system's status font at the form's density.
#pragma once

#include <windows.h>

#include <string>

#include "Density.h"
#include "Handles.h"

class THints {
  public:
    THints() = default;
    THints(const THints&) = delete;
    THints& operator=(const THints&) = delete;

    // Makes the tooltip window of the form; its texts read from right to left where the
    // form's language does.
    void Create(HWND form, bool rightToLeft);
    // The control's hint (UTF-16).
    void Add(HWND control, const std::wstring& text);
    // The status font at the density; where it lacks a letter of the hints (a Western
    // system's font for Japanese, say), the window font's face at the status font's size.
    // Without a status font from the system the hints keep the font they have.
    void SetFont(const TDensity& density);
    HWND Window() const { return window_; }

  private:
    HWND form_ = nullptr;
    HWND window_ = nullptr;
    bool rightToLeft_ = false;
    std::wstring texts_; // every hint's letters
    UniqueFont font_;
};
