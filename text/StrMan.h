// StrMan: trimming and upper-casing of 8-bit text by the user's locale.
#pragma once

#include <memory>
#include <string>
#include <string_view>

// Converts a block of bytes to upper case in place; on Windows the caller hands in
// a wrapper around CharUpperBuffA, elsewhere any table of its own.
using TUpperCaseConverter = void (*)(char* block, unsigned length);

// Entry c is the upper-case form of byte c; filled once at start-up.
extern unsigned char UpperCaseTable[256];

void BuildUpperCaseTable(TUpperCaseConverter convert);

class TStringManager {
  public:
    // The text without bytes 0..32 at either end; with upperCase set, every byte of
    // the result is replaced by its UpperCaseTable entry.
    std::string TrimString(std::string_view text, bool upperCase) const;
    std::string TrimUpper(std::string_view text) const { return TrimString(text, true); }
};

extern std::unique_ptr<TStringManager> StringManager;

// Module start-up and shutdown.
void StrManInitialize(TUpperCaseConverter convert);
void StrManFinalize();
