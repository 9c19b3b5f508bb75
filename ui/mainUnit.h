// mainUnit: the launcher window.
#pragma once

#include <windows.h>

#include "Forms.h"

class TVessarin : public TForm {
public:
    void Create() override;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// The one launcher window while it exists.
extern TVessarin* Vessarin;
