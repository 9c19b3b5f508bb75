// The screens as Windows reports them, and where a window opens on them: the Win32 half
// of the placement that Placement.h decides.
#pragma once

#include <windows.h>

#include <vector>

#include "Placement.h"

// The screens with their work areas, now.
std::vector<TScreen> Screens();

// Where a window of that outer size opens: centred on the whole virtual desktop, from the
// primary screen's origin; where that leaves part of it on no screen (one left of or
// above the primary), centred on the nearest screen's work area instead.
TScreenPoint OpeningPlace(int width, int height);
