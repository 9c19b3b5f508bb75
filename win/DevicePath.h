// Paths that name a device rather than a file. Windows opens the device for them in
// any folder and with any extension ("C:\data\nul.mdb" is the null device), so they
// never count as files. Platform-free, so it is tested natively.
#pragma once

#include <string_view>

inline bool IsDevicePath(std::string_view path) {
    auto isSlash = [](char c) { return c == '\\' || c == '/'; };
    // The device namespace: \\.\NAME
    if (path.size() >= 4 && isSlash(path[0]) && isSlash(path[1]) && path[2] == '.' &&
        isSlash(path[3]))
        return true;

    // The last name of the path; "NUL:" names the device as "NUL" does.
    while (!path.empty() && path.back() == ':')
        path.remove_suffix(1);
    size_t start = path.find_last_of("\\/:");
    std::string_view name = start == std::string_view::npos ? path : path.substr(start + 1);
    // The reserved name is the part before the first dot, without trailing blanks.
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);

    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    auto is = [&](std::string_view reserved) {
        if (name.size() != reserved.size()) return false;
        for (size_t i = 0; i < name.size(); ++i)
            if (upper(name[i]) != reserved[i]) return false;
        return true;
    };
    if (is("CON") || is("PRN") || is("AUX") || is("NUL")) return true;
    // COM1 to COM9 and LPT1 to LPT9.
    if (name.size() != 4 || name[3] < '1' || name[3] > '9') return false;
    name = name.substr(0, 3);
    return is("COM") || is("LPT");
}
