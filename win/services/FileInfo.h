// File and folder facts: what one query of the file system tells of a path, through the
// W functions, and the file version of a module of the running program.
#pragma once

#include <windows.h>

#include <cstdint>

#include "Path.h"

// What the file system answers for a path: its attributes, last-write time and size.
struct TFileFacts {
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    FILETIME lastWrite{};
    uint64_t size = 0;
    // The file system could not be asked at all (no thread for the look-up): the path is
    // then neither found nor missing, and nothing may be decided from it.
    bool unknown = false;

    bool Found() const { return attributes != INVALID_FILE_ATTRIBUTES; }
    // An existing regular file: not a folder, not a device.
    bool IsFile() const {
        return Found() && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
    }
    bool IsFolder() const { return Found() && (attributes & FILE_ATTRIBUTE_DIRECTORY); }
};

// One query of the file system (GetFileAttributesExW). Nothing is found for empty text or
// a device's name (NUL, COM1, \\.\...), which is asked of no file system. It may wait for
// a server as long as the network lets it: call it off the window's thread.
TFileFacts QueryFileFacts(const TPath& path);

// True only for an existing regular file: not a folder, not a device (NUL, COM1,
// \\.\...); false for empty text.
bool FileExists(const TPath& path);
// True only for an existing folder; false for empty text.
bool DirectoryExists(const TPath& path);

// The last-write time in local time, with the time-zone rules in force on that date, as
// Explorer shows it; false when it cannot be converted.
bool LastWriteLocal(const TFileFacts& facts, SYSTEMTIME& local);

// The two file-version words of the fixed version information in a module's version
// resource, read from its loaded image: no path and no version.dll, so it reads the
// program's own wherever it is installed. False (and both 0) when the module carries
// none or its root block cannot be read.
bool ReadModuleVersion(HMODULE module, uint32_t& ms, uint32_t& ls);
