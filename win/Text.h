// Text in the process code page: what StrMan needs to know of it.
#pragma once

#include "StrMan.h"

// Upper-cases a block of bytes in place by the user's locale (CharUpperBuffA); the
// converter that fills the upper-case table on Windows.
void CharUpperBlock(char* block, unsigned length);

// The process code page: UTF-8 where the manifest's request is granted (Windows 10
// version 1903 and later), else the system's ANSI code page.
TCodePage ProcessCodePage();
