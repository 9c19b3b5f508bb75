#include "Locale.h"

// Runs a locale call that reports the length it needs, terminating zero included,
// when given no buffer, then fills the text; 0 from either call means failure.
template <typename Call> static bool QueryText(Call call, std::string& text) {
    text.clear();
    const int length = call(nullptr, 0);
    if (length <= 0) return false;
    text.assign(static_cast<size_t>(length), '\0');
    const int written = call(text.data(), length);
    text.resize(written > 0 ? static_cast<size_t>(written - 1) : 0);
    return written > 0;
}

// Every call asks for its text in the process code page: without LOCALE_USE_CP_ACP
// the A calls answer in the locale's own ANSI code page, which is not UTF-8.
static std::string LocaleInfo(LCTYPE type, const char* fallback) {
    std::string text;
    if (!QueryText(
            [type](char* buffer, int size) {
                return GetLocaleInfoA(LOCALE_USER_DEFAULT, type | LOCALE_USE_CP_ACP, buffer, size);
            },
            text))
        return fallback;
    return text;
}

std::string ThousandSeparator() {
    return LocaleInfo(LOCALE_STHOUSAND, ",");
}

std::string DecimalSeparator() {
    return LocaleInfo(LOCALE_SDECIMAL, ".");
}

// A date or time in one of the user's forms; GetDateFormatA and GetTimeFormatA take the
// same arguments.
template <typename Format>
static std::string DateTimeText(Format format, DWORD flags, const SYSTEMTIME& time) {
    std::string text;
    QueryText(
        [&](char* buffer, int size) {
            return format(LOCALE_USER_DEFAULT, flags | LOCALE_USE_CP_ACP, &time, nullptr, buffer,
                          size);
        },
        text);
    return text;
}

std::string LongDateText(const SYSTEMTIME& time) {
    return DateTimeText(GetDateFormatA, DATE_LONGDATE, time);
}

std::string ShortTimeText(const SYSTEMTIME& time) {
    return DateTimeText(GetTimeFormatA, TIME_NOSECONDS, time);
}
