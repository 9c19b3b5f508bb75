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

namespace {

// Newer locale data writes the narrow no-break space (U+202F) between digits and in
// dates, which the window fonts lack; Windows' own locales write the no-break space
// (U+00A0) there, which every one of them has.
std::string Shown(std::string text) {
    static const std::string narrow = "\xe2\x80\xaf", wide = "\xc2\xa0";
    for (size_t at = text.find(narrow); at != std::string::npos; at = text.find(narrow, at))
        text.replace(at, narrow.size(), wide);
    return text;
}

} // namespace

TNumberSeparators UserNumberSeparators() {
    return {Shown(ThousandSeparator()), Shown(DecimalSeparator())};
}

std::string GetFileSizeText(const std::string& path) {
    return SizeText(FindFileSize(path), UserNumberSeparators(),
                    {ResourceText(IDS_BYTES), ResourceText(IDS_KILOBYTES)});
}

std::string FileSummary(const std::string& path) {
    SYSTEMTIME local;
    if (!FileExists(path) || !GetFileLastWriteLocal(path, local)) return ResourceText(IDS_NO_FILE);
    return FileSummaryText(Shown(LongDateText(local)), Shown(ShortTimeText(local)),
                           ResourceText(IDS_SIZE), GetFileSizeText(path));
}

std::string GetVersionText(const std::string& path) {
    uint32_t ms, ls;
    if (!ReadFileVersion(path, ms, ls)) return std::string();
    return VersionText(ResourceText(IDS_VERSION), ms, ls);
}
