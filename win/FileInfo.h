// File and folder facts the window needs, and the caption texts built from them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// True only for an existing regular file: not a folder, not a device (NUL, COM1,
// \\.\...); false for empty text.
bool FileExists(const std::string& path);
// True only for an existing folder; false for empty text.
bool DirectoryExists(const std::string& path);

// Size of the first entry a directory search for the path finds, of any kind
// (a folder's is 0); 0 when the search finds nothing.
uint64_t FindFileSize(const std::string& path);

// The last-write time of the file or folder, in local time; false when it cannot
// be read.
bool GetFileLastWriteLocal(const std::string& path, SYSTEMTIME& local);

// The two file-version words of the file's fixed version information; false (and
// both 0) when the file carries none or its root block cannot be read.
bool ReadFileVersion(const std::string& path, uint32_t& ms, uint32_t& ls);

// Size part of the summary line, with the user's separators.
std::string GetFileSizeText(const std::string& path);

// The summary line of the database file: "No File" unless the path names an
// existing file, else its local last-write date and time and its size.
std::string FileSummary(const std::string& path);

// "Version major.minor (build N)" of the file; empty text when it carries no
// version information.
std::string GetVersionText(const std::string& path);
