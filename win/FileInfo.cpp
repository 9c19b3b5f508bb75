#include "FileInfo.h"

#include "DevicePath.h"
#include "Handles.h"
#include "VersionBlock.h"

static DWORD Attributes(const TPath& path) {
    return path.Empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
}

bool FileExists(const TPath& path) {
    // Windows reports attributes for device names as if they were files.
    if (IsDevicePath(path.Units())) return false;
    DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES &&
           !(a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

bool DirectoryExists(const TPath& path) {
    DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

uint64_t FindFileSize(const TPath& path) {
    if (path.Empty()) return 0;
    // A directory search returns entries of every kind: files, folders, hidden
    // and system entries alike.
    WIN32_FIND_DATAW data;
    UniqueFindHandle search(FindFirstFileW(path.c_str(), &data));
    if (!search) return 0;
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool GetFileLastWriteLocal(const TPath& path, SYSTEMTIME& local) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.Empty() || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return false;
    // Converted with the time-zone rules in force on that date, as Explorer shows it.
    SYSTEMTIME utc;
    return FileTimeToSystemTime(&data.ftLastWriteTime, &utc) &&
           SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
}

bool ReadModuleVersion(HMODULE module, uint32_t& ms, uint32_t& ls) {
    ms = ls = 0;
    HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16) /* RT_VERSION */);
    HGLOBAL data = info ? LoadResource(module, info) : nullptr;
    const void* block = data ? LockResource(data) : nullptr;
    return block && FixedFileVersion(static_cast<const unsigned char*>(block),
                                     SizeofResource(module, info), ms, ls);
}
