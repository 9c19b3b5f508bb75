// What the window learns of this machine: the look-ups of Access and the default
// folders bound to the registry and the file system, and the caption texts built from
// a file's facts and the user's locale.
#pragma once

#include <windows.h>

#include <string>

#include "Captions.h"
#include "FileInfo.h"
#include "Locate.h"

// The registry view of the program, the 64-bit view, and the file system.
TLocateEnv WindowsLocateEnv();

// The user's thousands and decimal separators.
TNumberSeparators UserNumberSeparators();

// Size part of the summary line, with the user's separators.
std::string GetFileSizeText(uint64_t size);

// The summary line of the database file in the user's language, from what one query of
// the file system told of it: "No File" unless it is an existing file, else its local
// last-write date and time and its size; empty text when the file system could not be
// asked.
std::string FileSummary(const TFileFacts& facts);

// "Version major.minor (build N)" of the module's version resource (the program's own:
// its image, not its file), in the user's language; empty text when it carries no
// version information.
std::string GetVersionText(HMODULE module);
