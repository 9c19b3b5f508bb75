// The fixed part of a version resource (VS_VERSIONINFO), read from the resource's bytes
// as the program's own image holds them, without version.dll. Platform-free, so it is
// tested natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The two file-version words (dwFileVersionMS, dwFileVersionLS) of the block's
// VS_FIXEDFILEINFO; false (and both 0) when the bytes hold no such record: too short,
// another key than "VS_VERSION_INFO", no value of the record's size, or no signature.
inline bool FixedFileVersion(const unsigned char* block, size_t size, uint32_t& ms, uint32_t& ls) {
    ms = ls = 0;
    auto word = [&](size_t at) { return static_cast<unsigned>(block[at] | block[at + 1] << 8); };
    auto dword = [&](size_t at) {
        return static_cast<uint32_t>(word(at)) | static_cast<uint32_t>(word(at + 2)) << 16;
    };
    // wLength, wValueLength, wType, then the key in UTF-16 with its zero, then padding to
    // a 32-bit boundary, then the value.
    static const char key[] = "VS_VERSION_INFO";
    constexpr size_t keyAt = 6, keyUnits = sizeof key; // the zero included
    constexpr size_t fixedSize = 52;
    constexpr size_t valueAt = (keyAt + 2 * keyUnits + 3) & ~size_t{3};
    if (size < valueAt + fixedSize || word(0) > size || word(0) < valueAt + fixedSize ||
        word(2) < fixedSize)
        return false;
    for (size_t i = 0; i < keyUnits; ++i)
        if (word(keyAt + 2 * i) != static_cast<unsigned char>(key[i])) return false;
    if (dword(valueAt) != 0xFEEF04BDu) return false; // the record's signature
    ms = dword(valueAt + 8);
    ls = dword(valueAt + 12);
    return true;
}
