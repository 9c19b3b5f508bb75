// File and folder facts: existence, size and last-write time of a path, through the W
// functions, and the file version of a module of the running program.
#pragma once

#include <windows.h>

#include <cstdint>

#include "Path.h"

// True only for an existing regular file: not a folder, not a device (NUL, COM1,
// \\.\...); false for empty text.
bool FileExists(const TPath& path);
// True only for an existing folder; false for empty text.
bool DirectoryExists(const TPath& path);

// Size of the first entry a directory search for the path finds, of any kind
// (a folder's is 0); 0 when the search finds nothing.
uint64_t FindFileSize(const TPath& path);

// The last-write time of the file or folder, in local time; false when it cannot
// be read.
bool GetFileLastWriteLocal(const TPath& path, SYSTEMTIME& local);

// The two file-version words of the fixed version information in a module's version
// resource, read from its loaded image: no path and no version.dll, so it reads the
// program's own wherever it is installed. False (and both 0) when the module carries
// none or its root block cannot be read.
bool ReadModuleVersion(HMODULE module, uint32_t& ms, uint32_t& ls);
