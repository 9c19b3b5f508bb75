// Texts of the two information captions: the database file's summary line and the
// program's version. Only composition lives here; the numbers, dates, the locale's
// separators and the words in the user's language come from the caller.
#pragma once

#include <cstdint>
#include <string>

// The user's number separators, as the locale gives them (possibly several bytes).
struct TNumberSeparators {
    std::string thousand;
    std::string decimal;
};

// The words of a size: "byte" and "kb" in English.
struct TSizeUnits {
    std::string bytes;
    std::string kilobytes;
};

// Decimal digits of value, grouped by three from the right with thousand between
// the groups: 1234567 with "," gives "1,234,567".
std::string FormatThousands(uint64_t value, const std::string& thousand);

// Size of a file for the summary line. Below 1024 bytes: the byte count, a blank and
// the word for bytes. From 1024 bytes: the size in kilobytes rounded half up to one
// decimal place, the decimal (and its separator) left out when it is zero, a blank
// and the word for kilobytes. The whole 64-bit size counts, so files of 2 GiB and
// more show correctly.
std::string SizeText(uint64_t size, const TNumberSeparators& separators, const TSizeUnits& units);

// The summary line: the date, one TAB, two spaces, the time, twelve spaces, the word
// for the size ("Size:"), a blank and the size text.
std::string FileSummaryText(const std::string& dateText, const std::string& timeText,
                            const std::string& sizeWord, const std::string& sizeText);

// The version line from its pattern ("Version %d.%d (build %d)") and the two
// file-version words of the fixed version information: major and minor are the high
// and low halves of the first, the build the low half of the second; the release
// (its high half) is not shown.
std::string VersionText(const std::string& pattern, uint32_t fileVersionMS, uint32_t fileVersionLS);
