#include "Locale.h"

#include "Text.h"

// Runs a locale call that reports the length it needs, terminating zero included,
// when given no buffer, then fills the text; 0 from either call means failure. The
// text is one of the program's, in UTF-8: the W calls give every locale's letters.
template <typename Call> static bool QueryText(Call call, std::string& text) {
    text.clear();
    const int length = call(nullptr, 0);
    if (length <= 0) return false;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    const int written = call(wide.data(), length);
    wide.resize(written > 0 ? static_cast<size_t>(written - 1) : 0);
    text = Utf8(wide);
    return written > 0;
}

static std::string LocaleInfo(LCTYPE type, const char* fallback) {
    std::string text;
    if (!QueryText(
            [type](wchar_t* buffer, int size) {
                return GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, size);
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

// A date or time in one of the user's forms; GetDateFormatW and GetTimeFormatW take the
// same arguments.
template <typename Format>
static std::string DateTimeText(Format format, DWORD flags, const SYSTEMTIME& time) {
    std::string text;
    QueryText(
        [&](wchar_t* buffer, int size) {
            return format(LOCALE_USER_DEFAULT, flags, &time, nullptr, buffer, size);
        },
        text);
    return text;
}

std::string LongDateText(const SYSTEMTIME& time) {
    return DateTimeText(GetDateFormatW, DATE_LONGDATE, time);
}

std::string ShortTimeText(const SYSTEMTIME& time) {
    return DateTimeText(GetTimeFormatW, TIME_NOSECONDS, time);
}
