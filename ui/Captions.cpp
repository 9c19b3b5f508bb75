#include "Captions.h"

#include "Format.h"

std::string FormatThousands(uint64_t value, const std::string& thousand) {
    char digits[20]; // 2^64 - 1 has 20 digits
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);

    std::string text;
    text.reserve(static_cast<size_t>(count) + static_cast<size_t>(count / 3) * thousand.size());
    for (int i = count - 1; i >= 0; --i) {
        text += digits[i];
        if (i > 0 && i % 3 == 0) text += thousand;
    }
    return text;
}

std::string SizeText(uint64_t size, const TNumberSeparators& separators, const TSizeUnits& units) {
    if (size < 1024) return FormatThousands(size, separators.thousand) + " " + units.bytes;

    // Tenths of a kilobyte, rounded half up, without overflow for any 64-bit size:
    // the whole kilobytes times ten plus the rounded tenths of the remainder.
    const uint64_t remainder = size % 1024;
    const uint64_t tenths = size / 1024 * 10 + (remainder * 10 + 512) / 1024;

    std::string text = FormatThousands(tenths / 10, separators.thousand);
    if (tenths % 10 != 0) {
        text += separators.decimal;
        text += static_cast<char>('0' + tenths % 10);
    }
    return text + " " + units.kilobytes;
}

std::string FileSummaryText(const std::string& dateText, const std::string& timeText,
                            const std::string& sizeWord, const std::string& sizeText) {
    // The label draws the TAB as a jump to its next tab stop.
    return dateText + "\t  " + timeText + "            " + sizeWord + " " + sizeText;
}

std::string VersionText(const std::string& pattern, uint32_t fileVersionMS,
                        uint32_t fileVersionLS) {
    const uint32_t major = fileVersionMS >> 16;
    const uint32_t minor = fileVersionMS & 0xFFFF;
    const uint32_t build = fileVersionLS & 0xFFFF;
    return FormatText(pattern, {FormatThousands(major, ""), FormatThousands(minor, ""),
                                FormatThousands(build, "")});
}
