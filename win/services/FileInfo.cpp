#include "FileInfo.h"

#include "DevicePath.h"
#include "VersionBlock.h"

TFileFacts QueryFileFacts(const TPath& path) {
    TFileFacts facts;
    // Windows reports attributes for device names as if they were files.
    if (path.Empty() || IsDevicePath(path.Units())) return facts;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return facts;
    facts.attributes = data.dwFileAttributes;
    facts.lastWrite = data.ftLastWriteTime;
    facts.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return facts;
}

bool FileExists(const TPath& path) {
    return QueryFileFacts(path).IsFile();
}

bool DirectoryExists(const TPath& path) {
    const DWORD a = path.Empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool LastWriteLocal(const TFileFacts& facts, SYSTEMTIME& local) {
    SYSTEMTIME utc;
    return FileTimeToSystemTime(&facts.lastWrite, &utc) &&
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
