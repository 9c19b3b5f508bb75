#include "Resources.h"

#include "LayerTexts.h"
#include "Text.h"

std::wstring TableString(HMODULE module, unsigned id, LANGID language) {
    // Strings are stored in blocks of sixteen, each a length followed by its UTF-16
    // characters, without a terminating zero.
    HRSRC block = FindResourceExW(module, reinterpret_cast<LPCWSTR>(RT_STRING),
                                  MAKEINTRESOURCEW((id >> 4) + 1), language);
    if (!block) return {};
    HGLOBAL data = LoadResource(module, block);
    const auto* p = static_cast<const WCHAR*>(data ? LockResource(data) : nullptr);
    if (!p) return {};
    const WCHAR* end = p + SizeofResource(module, block) / sizeof(WCHAR);
    for (unsigned i = 0; i < (id & 15) && p < end; ++i)
        p += 1 + *p;
    if (p >= end || p + 1 + *p > end) return {};
    return std::wstring(p + 1, *p);
}

std::string ResourceText(unsigned id) {
    HMODULE module = GetModuleHandleW(nullptr);
    // With no buffer, LoadString gives the string in place, in the language Windows
    // picks.
    const WCHAR* text = nullptr;
    int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length > 0 && text) return Utf8(std::wstring_view(text, static_cast<size_t>(length)));
    return Utf8(TableString(module, id, kFallbackLanguage));
}

std::string ResourceText(const TText& text) {
    if (text.id) return ResourceText(text.id);
    return text.fixed ? std::string(text.fixed) : std::string();
}

std::string EnglishText(const TText& text) {
    if (text.id) return Utf8(TableString(GetModuleHandleW(nullptr), text.id, kFallbackLanguage));
    return text.fixed ? std::string(text.fixed) : std::string();
}

std::string LayerText(unsigned id, std::string_view english) {
    std::string text = ResourceText(id);
    return text.empty() ? std::string(english) : text;
}

bool RightToLeftLayout() {
    static const bool mirrored = LayerText(IDS_LAYER_LAYOUT, "LTR") == "RTL";
    return mirrored;
}

UINT MessageBoxReading() {
    return RightToLeftLayout() ? MB_RTLREADING | MB_RIGHT : 0;
}
