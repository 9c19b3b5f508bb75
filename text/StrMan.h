// StrMan: trimming and upper-casing of 8-bit text by the user's locale, and the
// search for path delimiters, both in the process code page.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Converts a block of bytes to upper case in place; on Windows the caller hands in
// a wrapper around CharUpperBuffA, elsewhere any table of its own.
using TUpperCaseConverter = void (*)(char* block, unsigned length);

// What the text utilities need to know of the process code page; on Windows it
// comes from GetACP and IsDBCSLeadByte.
struct TCodePage {
    // UTF-8: a byte from 128 up is part of a character, never a character itself.
    bool utf8 = false;
    // True for the first byte of a double-byte character; null in code pages that
    // have none (single-byte ones, and UTF-8, which never puts an ASCII byte inside
    // a character).
    bool (*isLeadByte)(unsigned char byte) = nullptr;
};

// Entry c is the upper-case form of byte c; filled once at start-up.
extern unsigned char UpperCaseTable[256];

// Under UTF-8 only bytes 0..127 are converted; the others stay as they are.
void BuildUpperCaseTable(TUpperCaseConverter convert, const TCodePage& codePage);

// Position of the last byte of text that is one of the delimiters and a character
// of its own, never the second byte of a double-byte character; npos when there is
// none. Steps through characters by the code page given at start-up (bytes, before).
std::size_t LastDelimiter(std::string_view delimiters, std::string_view text);

class TStringManager {
  public:
    // The text without bytes 0..32 at either end; with upperCase set, every byte of
    // the result is replaced by its UpperCaseTable entry.
    std::string TrimString(std::string_view text, bool upperCase) const;
    std::string TrimUpper(std::string_view text) const { return TrimString(text, true); }
};

extern std::unique_ptr<TStringManager> StringManager;

// Module start-up and shutdown.
void StrManInitialize(TUpperCaseConverter convert, const TCodePage& codePage);
void StrManFinalize();
