// Fonts by face name, as a language's resources name them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The faces of a list separated by ";" (one of the program's texts, UTF-8), in order,
// without blanks around them.
std::vector<std::wstring> FontFaces(const std::string& list);

// The system has a font of that face, or a substitute registered under its name.
bool FontInstalled(const std::wstring& face);

// A font made from the description has a glyph for every letter of the text.
bool HasGlyphs(const LOGFONTW& description, const std::wstring& text);
