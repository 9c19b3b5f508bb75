// What the window learns of this machine: the look-ups of Access and the default
// folders bound to the registry and the file system, and the caption texts built from
// a file's facts and the user's locale.
#pragma once

#include <windows.h>

#include <string>

#include "Captions.h"
#include "Locate.h"
#include "Path.h"

// The registry view of the program, the 64-bit view, and the file system.
TLocateEnv WindowsLocateEnv();

// The user's thousands and decimal separators.
TNumberSeparators UserNumberSeparators();

// Size part of the summary line, with the user's separators.
std::string GetFileSizeText(const TPath& path);

// The summary line of the database file in the user's language: "No File" unless
// the path names an existing file, else its local last-write date and time and its
// size.
std::string FileSummary(const TPath& path);

// "Version major.minor (build N)" of the module's version resource (the program's own:
// its image, not its file), in the user's language; empty text when it carries no
// version information.
std::string GetVersionText(HMODULE module);
