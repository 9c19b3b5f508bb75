#include "WindowsFacts.h"

#include <windows.h>

#include "FileInfo.h"
#include "Locale.h"
#include "Registry.h"
#include "Resources.h"
#include "TextIds.h"

TLocateEnv WindowsLocateEnv() {
    return TLocateEnv{RegistryStore(), RegistryStore(KEY_WOW64_64KEY), FileExists, DirectoryExists};
}

TNumberSeparators UserNumberSeparators() {
    return {ThousandSeparator(), DecimalSeparator()};
}

std::string GetFileSizeText(const std::string& path) {
    return SizeText(FindFileSize(path), UserNumberSeparators(),
                    {ResourceText(IDS_BYTES), ResourceText(IDS_KILOBYTES)});
}

std::string FileSummary(const std::string& path) {
    SYSTEMTIME local;
    if (!FileExists(path) || !GetFileLastWriteLocal(path, local)) return ResourceText(IDS_NO_FILE);
    return FileSummaryText(LongDateText(local), ShortTimeText(local), ResourceText(IDS_SIZE),
                           GetFileSizeText(path));
}

std::string GetVersionText(const std::string& path) {
    uint32_t ms, ls;
    if (!ReadFileVersion(path, ms, ls)) return std::string();
    return VersionText(ResourceText(IDS_VERSION), ms, ls);
}
