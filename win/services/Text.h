// Text as Windows takes it: the converter that StrMan upper-cases with, and the
// conversions between the program's texts (UTF-8) and the W calls (UTF-16). Nothing in
// the program passes through the process code page: every call that takes text is a W
// call, so every language and every path is exact whatever the system's code page.
#pragma once

#include "StrMan.h"
#include "Unicode.h"

// Upper-cases a block of UTF-16 code units in place by the user's locale
// (CharUpperBuffW); StrMan's converter on Windows.
void CharUpperBlock(wchar_t* block, unsigned length);
