// The file-open dialog: settings kept between uses, shown modally.
#pragma once

#include <windows.h>

#include <string>

#include "Path.h"

class TOpenDialog {
  public:
    enum TOption : unsigned { ofHideReadOnly = 1, ofEnableSizing = 2, ofDontAddToRecent = 4 };

    explicit TOpenDialog(HWND owner) : owner_(owner) {}

    // Pairs of description and pattern separated by "|": the program's texts.
    std::string Filter;
    TPath FileName;
    TPath InitialDir;
    unsigned Options = 0;
    // The filter shown, counted from 1; kept from the last confirmed pick.
    int FilterIndex = 1;

    // Shows the dialog; true when the user confirmed a pick, which is then in FileName.
    bool Execute();

  private:
    HWND owner_;
};
