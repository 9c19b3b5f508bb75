#include "FileInfo.h"

#include <vector>

#include "DevicePath.h"
#include "Dynamic.h"
#include "Handles.h"

static DWORD Attributes(const std::string& path) {
    return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
}

bool FileExists(const std::string& path) {
    // Windows reports attributes for device names as if they were files.
    if (IsDevicePath(path)) return false;
    DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES &&
           !(a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

bool DirectoryExists(const std::string& path) {
    DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

uint64_t FindFileSize(const std::string& path) {
    if (path.empty()) return 0;
    // A directory search returns entries of every kind: files, folders, hidden
    // and system entries alike.
    WIN32_FIND_DATAA data;
    UniqueFindHandle search(FindFirstFileA(path.c_str(), &data));
    if (!search) return 0;
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool GetFileLastWriteLocal(const std::string& path, SYSTEMTIME& local) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return false;
    // Converted with the time-zone rules in force on that date, as Explorer shows it.
    SYSTEMTIME utc;
    return FileTimeToSystemTime(&data.ftLastWriteTime, &utc) &&
           SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
}

bool ReadFileVersion(const std::string& path, uint32_t& ms, uint32_t& ls) {
    ms = ls = 0;
    if (path.empty()) return false;
    // version.dll is no system-folder-only DLL: it is loaded by full path, when needed.
    using SizeFn = DWORD(WINAPI*)(LPCSTR, LPDWORD);
    using InfoFn = BOOL(WINAPI*)(LPCSTR, DWORD, DWORD, LPVOID);
    using QueryFn = BOOL(WINAPI*)(LPCVOID, LPCSTR, LPVOID*, PUINT);
    static const auto infoSize = ProcAddress<SizeFn>("version.dll", "GetFileVersionInfoSizeA");
    static const auto info = ProcAddress<InfoFn>("version.dll", "GetFileVersionInfoA");
    static const auto query = ProcAddress<QueryFn>("version.dll", "VerQueryValueA");
    if (!infoSize || !info || !query) return false;
    DWORD unused = 0;
    const DWORD size = infoSize(path.c_str(), &unused);
    if (size == 0) return false;
    std::vector<char> buffer(size);
    if (!info(path.c_str(), 0, size, buffer.data())) return false;
    void* block = nullptr;
    UINT length = 0;
    if (!query(buffer.data(), "\\", &block, &length) || block == nullptr ||
        length < sizeof(VS_FIXEDFILEINFO))
        return false;
    VS_FIXEDFILEINFO fixed;
    CopyMemory(&fixed, block, sizeof fixed);
    ms = fixed.dwFileVersionMS;
    ls = fixed.dwFileVersionLS;
    return true;
}
