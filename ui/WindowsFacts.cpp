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

// Newer locale data writes characters that the window fonts lack; each is shown as one
// of the same look that every one of them has: the narrow no-break space (U+202F)
// between digits and in dates as the no-break space (U+00A0), which Windows' own
// locales write there, and the modifier letter apostrophe (U+02BC) of Ukrainian day
// names as the right single quotation mark (U+2019).
std::string Shown(std::string text) {
    static const struct {
        const char* from;
        const char* to;
    } replacements[] = {{"\xe2\x80\xaf", "\xc2\xa0"}, {"\xca\xbc", "\xe2\x80\x99"}};
    for (const auto& r : replacements) {
        const std::string from = r.from, to = r.to;
        for (size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

TNumberSeparators UserNumberSeparators() {
    return {Shown(ThousandSeparator()), Shown(DecimalSeparator())};
}

std::string GetFileSizeText(uint64_t size) {
    return SizeText(size, UserNumberSeparators(),
                    {ResourceText(IDS_BYTES), ResourceText(IDS_KILOBYTES)});
}

std::string FileSummary(const TFileFacts& facts) {
    // The file system could not be asked: nothing is known of the file.
    if (facts.unknown) return std::string();
    SYSTEMTIME local;
    if (!facts.IsFile() || !LastWriteLocal(facts, local)) return ResourceText(IDS_NO_FILE);
    return FileSummaryText(Shown(LongDateText(local)), Shown(ShortTimeText(local)),
                           ResourceText(IDS_SIZE), GetFileSizeText(facts.size));
}

std::string GetVersionText(HMODULE module) {
    uint32_t ms, ls;
    if (!ReadModuleVersion(module, ms, ls)) return std::string();
    return VersionText(ResourceText(IDS_VERSION), ms, ls);
}
