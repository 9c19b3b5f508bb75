// The two forms of text in the program: its own texts (what a person sees or hears:
// captions, hints, messages) are UTF-8; what Windows names (paths, registry values)
// is UTF-16, in a std::wstring of UTF-16 code units. Both conversions are exact for
// every character; they never pass through a code page.
#pragma once

#include <string>
#include <string_view>

// UTF-8 as UTF-16. A byte that starts no valid sequence becomes U+FFFD.
std::wstring Utf16(std::string_view utf8);
// UTF-16 as UTF-8. A surrogate without its partner becomes U+FFFD.
std::string Utf8(std::wstring_view utf16);
