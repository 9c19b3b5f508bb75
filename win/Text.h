// Text in the process code page: what StrMan needs to know of it, and the
// conversions the W calls and the program's own texts need.
#pragma once

#include <string>
#include <string_view>

#include "StrMan.h"

// Upper-cases a block of bytes in place by the user's locale (CharUpperBuffA); the
// converter that fills the upper-case table on Windows.
void CharUpperBlock(char* block, unsigned length);

// The process code page: UTF-8 where the manifest's request is granted (Windows 10
// version 1903 and later), else the system's ANSI code page.
TCodePage ProcessCodePage();

// Text of the process code page as UTF-16, for the W calls.
std::wstring WideText(std::string_view text);
// UTF-16 as text of the process code page; a character that the code page lacks
// becomes its default character.
std::string NarrowText(std::wstring_view wide);

// The program's own texts (what a person sees or hears: captions, hints, messages) are
// UTF-8 whatever the process code page, and reach Windows through the W calls, so that
// every language shows whole where the system's code page is another. Paths and stored
// values are text of the process code page, as the A calls take them.
std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// A path or another text of the process code page as one of the program's texts.
std::string Utf8FromCodePage(std::string_view text);
