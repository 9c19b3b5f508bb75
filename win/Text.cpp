#include "Text.h"

#include <windows.h>

void CharUpperBlock(char* block, unsigned length) {
    CharUpperBuffA(block, length);
}

static bool IsLeadByte(unsigned char byte) {
    return IsDBCSLeadByte(byte) != FALSE;
}

TCodePage ProcessCodePage() {
    return TCodePage{GetACP() == CP_UTF8, IsLeadByte};
}

static std::wstring ToWide(UINT codePage, std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::wstring WideText(std::string_view text) {
    return ToWide(CP_ACP, text);
}

static std::string FromWide(UINT codePage, std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

std::string NarrowText(std::wstring_view wide) {
    return FromWide(CP_ACP, wide);
}

std::wstring Utf16(std::string_view utf8) {
    return ToWide(CP_UTF8, utf8);
}

std::string Utf8(std::wstring_view wide) {
    return FromWide(CP_UTF8, wide);
}

std::string Utf8FromCodePage(std::string_view text) {
    return GetACP() == CP_UTF8 ? std::string(text) : Utf8(WideText(text));
}
