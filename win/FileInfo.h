// File and folder facts: existence, size, last-write time and file version.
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
