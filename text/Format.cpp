#include "Format.h"

std::string FormatText(std::string_view pattern,
                       std::initializer_list<std::string_view> arguments) {
    std::string text;
    text.reserve(pattern.size());
    auto next = arguments.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const char after = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '%' && after == '%') {
            text += '%';
            ++i;
        } else if (c == '%' && (after == 's' || after == 'd') && next != arguments.end()) {
            text += *next++;
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}
