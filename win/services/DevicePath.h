// Paths that name a device rather than a file. Windows opens the device for them in
// any folder and with any extension ("C:\data\nul.mdb" is the null device), so they
// never count as files. Platform-free, so it is tested natively.
#pragma once

#include <string_view>

inline bool IsDevicePath(std::wstring_view path) {
    auto isSlash = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    // The device namespace: \\.\NAME
    if (path.size() >= 4 && isSlash(path[0]) && isSlash(path[1]) && path[2] == L'.' &&
        isSlash(path[3]))
        return true;

    // The last name of the path; "NUL:" names the device as "NUL" does.
    while (!path.empty() && path.back() == L':')
        path.remove_suffix(1);
    size_t start = path.find_last_of(L"\\/:");
    std::wstring_view name = start == std::wstring_view::npos ? path : path.substr(start + 1);
    // The reserved name is the part before the first dot, without trailing blanks.
    name = name.substr(0, name.find(L'.'));
    while (!name.empty() && name.back() == L' ')
        name.remove_suffix(1);

    auto upper = [](wchar_t c) {
        return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    };
    auto is = [&](std::string_view reserved) {
        if (name.size() != reserved.size()) return false;
        for (size_t i = 0; i < name.size(); ++i)
            if (upper(name[i]) != static_cast<wchar_t>(reserved[i])) return false;
        return true;
    };
    if (is("CON") || is("PRN") || is("AUX") || is("NUL")) return true;
    // COM1 to COM9 and LPT1 to LPT9; Windows reads the Latin-1 superscript one, two and
    // three (U+00B9, U+00B2, U+00B3) as digits there too.
    auto isDigit = [](wchar_t c) {
        return (c >= L'1' && c <= L'9') || c == 0x00B9 || c == 0x00B2 || c == 0x00B3;
    };
    if (name.size() != 4 || !isDigit(name[3])) return false;
    name = name.substr(0, 3);
    return is("COM") || is("LPT");
}
