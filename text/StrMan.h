// StrMan: trimming, and upper-casing by the user's locale, of text as Windows names it
// (UTF-16), so that a path is judged by exactly the characters it holds.
#pragma once

#include <memory>
#include <string>
#include <string_view>

// Converts a block of UTF-16 code units to upper case in place by the user's locale; on
// Windows the caller hands in a wrapper around CharUpperBuffW, elsewhere one of its own.
using TUpperCaseConverter = void (*)(wchar_t* block, unsigned length);

// The text without code units 0..32 (the space, tab, line breaks and every other
// control character) at either end; those inside stay.
std::wstring TrimBlanks(std::wstring_view text);

class TStringManager {
  public:
    explicit TStringManager(TUpperCaseConverter upper) : upper_(upper) {}
    // The text trimmed as TrimBlanks does; with upperCase set, upper-cased by the
    // user's locale as well.
    std::wstring TrimString(std::wstring_view text, bool upperCase) const;
    std::wstring TrimUpper(std::wstring_view text) const { return TrimString(text, true); }

  private:
    TUpperCaseConverter upper_;
};

extern std::unique_ptr<TStringManager> StringManager;

// Module start-up and shutdown.
void StrManInitialize(TUpperCaseConverter convert);
void StrManFinalize();
