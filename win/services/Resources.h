// Texts from the program's string tables, one table per language. Windows picks the
// language as it does for every resource: the user's display language, else a table
// of the same language for another country, else English.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The language of the table that stands in for a language the program lacks.
inline constexpr LANGID kFallbackLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// A text of a form's row or of a message: a string of the tables by its id, or a text
// that is the same in every language (UTF-8, like every text written in the source).
struct TText {
    constexpr TText(const char* text = nullptr) : fixed(text) {}
    unsigned id = 0;
    const char* fixed = nullptr;
    constexpr bool Empty() const { return id == 0 && fixed == nullptr; }
};
// The string of the tables with that id.
constexpr TText ResText(unsigned id) {
    TText text;
    text.id = id;
    return text;
}

// One string of one language's table in the module, in UTF-16; empty when that table
// does not hold it.
std::wstring TableString(HMODULE module, unsigned id, LANGID language);

// The string with that id in the user's language, in UTF-8 as every text of the
// program; where the table of that language lacks it, the English one; empty when no
// table holds it.
std::string ResourceText(unsigned id);
// The text, in UTF-8.
std::string ResourceText(const TText& text);
// The text as the English table holds it, in UTF-8.
std::string EnglishText(const TText& text);

// The user's language reads from right to left (Arabic, Hebrew): its windows are
// mirrored, as Windows mirrors its own.
bool RightToLeftLayout();
// The flags that make a message box read as the user's language does.
UINT MessageBoxReading();

// One of the layer's own texts: the program's tables' translation where it carries
// one, else the English text built in (UTF-8).
std::string LayerText(unsigned id, std::string_view english);
