// File and folder facts the window needs.
#pragma once

#include <string>

// True only for an existing file that is not a folder; false for empty text.
bool FileExists(const std::string& path);
// True only for an existing folder; false for empty text.
bool DirectoryExists(const std::string& path);
