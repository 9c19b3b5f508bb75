#include "WindowsFacts.h"

#include <windows.h>

#include "FileInfo.h"
#include "Locale.h"
#include "Registry.h"

TLocateEnv WindowsLocateEnv() {
    return TLocateEnv{RegistryStore(), RegistryStore(KEY_WOW64_64KEY), FileExists, DirectoryExists};
}

TNumberSeparators UserNumberSeparators() {
    return {ThousandSeparator(), DecimalSeparator()};
}

std::string GetFileSizeText(const std::string& path) {
    return SizeText(FindFileSize(path), UserNumberSeparators());
}

std::string FileSummary(const std::string& path) {
    SYSTEMTIME local;
    if (!FileExists(path) || !GetFileLastWriteLocal(path, local)) return NoFileText;
    return FileSummaryText(LongDateText(local), ShortTimeText(local), GetFileSizeText(path));
}

std::string GetVersionText(const std::string& path) {
    uint32_t ms, ls;
    if (!ReadFileVersion(path, ms, ls)) return std::string();
    return VersionText(ms, ls);
}
