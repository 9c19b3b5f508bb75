// Direct registry access for the Windows tests of every tier, beside the class under
// test: set-up, inspection, clean-up, and guards that put shared values back. Every
// call is a W call, so a test's values are exact whatever the process code page; texts
// given and returned as std::string are UTF-8.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// UTF-16 text in UTF-8, and back; exact for every character.
inline std::string Utf8Of(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), length, nullptr, nullptr);
    return result;
}

inline std::wstring Utf16Of(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring result(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, result.data(), length);
    return result;
}

// A key path or a value name, given in UTF-8 or in UTF-16.
class TRegName {
  public:
    TRegName(const char* utf8) : wide_(Utf16Of(utf8)) {}
    TRegName(const std::string& utf8) : wide_(Utf16Of(utf8)) {}
    TRegName(const wchar_t* wide) : wide_(wide) {}
    TRegName(std::wstring wide) : wide_(std::move(wide)) {}
    const wchar_t* c_str() const { return wide_.c_str(); }
    const std::wstring& Wide() const { return wide_; }
    std::string Utf8() const { return Utf8Of(wide_); }

  private:
    std::wstring wide_;
};

// HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER by the store's root value.
inline HKEY RootHandle(unsigned long root) {
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

// Deletes a key with all its subkeys in the given view (0: the process's own).
inline void DeleteTree(HKEY root, const TRegName& path, REGSAM view = 0) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, &key) == ERROR_SUCCESS) {
        std::vector<std::wstring> subkeys;
        wchar_t name[256];
        for (DWORD i = 0;; ++i) {
            DWORD length = 256;
            if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            subkeys.emplace_back(name, length);
        }
        RegCloseKey(key);
        for (const std::wstring& sub : subkeys)
            DeleteTree(root, path.Wide() + L"\\" + sub, view);
    }
    RegDeleteKeyExW(root, path.c_str(), view, 0);
}

inline bool KeyExists(HKEY root, const TRegName& path, REGSAM view = 0) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Sets a value of any type with exactly these bytes, creating the key. A string's bytes
// are UTF-16, as the registry keeps them (see WideBytes).
inline void SetRaw(HKEY root, const TRegName& path, const TRegName& name, DWORD type,
                   const std::string& bytes, REGSAM view = 0) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE | view, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create " + path.Utf8());
    LONG rc =
        RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) throw std::runtime_error("cannot set " + name.Utf8());
}

// The bytes of UTF-16 text as the registry holds them, without a terminating zero
// unless the text holds one.
inline std::string WideBytes(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// A string value as Windows stores it: UTF-16 with its terminating zero.
inline void SetWideSz(HKEY root, const TRegName& path, const TRegName& name,
                      const std::wstring& text, REGSAM view = 0, DWORD type = REG_SZ) {
    SetRaw(root, path, name, type, WideBytes(text + L'\0'), view);
}

// The same for a text given in UTF-8.
inline void SetSz(HKEY root, const TRegName& path, const TRegName& name, const std::string& text,
                  REGSAM view = 0, DWORD type = REG_SZ) {
    SetWideSz(root, path, name, Utf16Of(text), view, type);
}

inline void SetDword(HKEY root, const TRegName& path, const TRegName& name, DWORD number,
                     REGSAM view = 0) {
    SetRaw(root, path, name, REG_DWORD,
           std::string(reinterpret_cast<const char*>(&number), sizeof number), view);
}

struct TRawValue {
    bool exists = false;
    DWORD type = REG_NONE;
    std::string bytes;
};

inline TRawValue GetRaw(HKEY root, const TRegName& path, const TRegName& name, REGSAM view = 0) {
    TRawValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return value;
    DWORD size = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &size) ==
        ERROR_SUCCESS) {
        value.bytes.resize(size);
        if (RegQueryValueExW(key, name.c_str(), nullptr, &value.type,
                             reinterpret_cast<BYTE*>(value.bytes.data()), &size) == ERROR_SUCCESS) {
            value.exists = true;
            value.bytes.resize(size);
        }
    }
    RegCloseKey(key);
    return value;
}

struct TWideValue {
    bool exists = false;
    DWORD type = REG_NONE;
    std::wstring text; // up to its terminating zero
};

inline TWideValue GetWide(HKEY root, const TRegName& path, const TRegName& name, REGSAM view = 0) {
    const TRawValue raw = GetRaw(root, path, name, view);
    TWideValue value{raw.exists, raw.type, {}};
    std::wstring data(raw.bytes.size() / sizeof(wchar_t), L'\0');
    std::copy(raw.bytes.begin(), raw.bytes.begin() + data.size() * sizeof(wchar_t),
              reinterpret_cast<char*>(data.data()));
    value.text = data.c_str();
    return value;
}

// A REG_SZ value's UTF-16 text; nothing when it is missing or of another type (an
// empty string is a value).
inline std::optional<std::wstring> GetWideSz(HKEY root, const TRegName& path, const TRegName& name,
                                             REGSAM view = 0) {
    TWideValue value = GetWide(root, path, name, view);
    if (!value.exists || value.type != REG_SZ) return std::nullopt;
    return value.text;
}

// The same in UTF-8.
inline std::optional<std::string> FindSz(HKEY root, const TRegName& path, const TRegName& name,
                                         REGSAM view = 0) {
    const auto text = GetWideSz(root, path, name, view);
    if (!text) return std::nullopt;
    return Utf8Of(*text);
}

// The same, empty when there is none.
inline std::string GetSz(HKEY root, const TRegName& path, const TRegName& name, REGSAM view = 0) {
    return FindSz(root, path, name, view).value_or(std::string());
}

inline void DeleteRawValue(HKEY root, const TRegName& path, const TRegName& name, REGSAM view = 0) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_SET_VALUE | view, &key) != ERROR_SUCCESS) return;
    RegDeleteValueW(key, name.c_str());
    RegCloseKey(key);
}

// Puts a value back as it was when the guard was made: its bytes and type, or its
// absence, and removes its key when that did not exist.
class TValueGuard {
  public:
    TValueGuard(HKEY root, TRegName path, TRegName name, REGSAM view = 0)
        : root_(root), path_(std::move(path)), name_(std::move(name)), view_(view),
          keyExisted_(KeyExists(root_, path_, view_)), saved_(GetRaw(root_, path_, name_, view_)) {}
    ~TValueGuard() {
        try {
            if (!keyExisted_) {
                DeleteTree(root_, path_, view_);
            } else if (saved_.exists) {
                SetRaw(root_, path_, name_, saved_.type, saved_.bytes, view_);
            } else {
                DeleteRawValue(root_, path_, name_, view_);
            }
        } catch (const std::exception&) {
            ADD_FAILURE() << "cannot restore " << path_.Utf8() << "\\" << name_.Utf8();
        }
    }
    TValueGuard(const TValueGuard&) = delete;
    TValueGuard& operator=(const TValueGuard&) = delete;
    // Sets the guarded value to a string (UTF-8).
    void SetSz(const std::string& text) const { ::SetSz(root_, path_, name_, text, view_); }
    void SetDword(DWORD number) const { ::SetDword(root_, path_, name_, number, view_); }

  private:
    HKEY root_;
    TRegName path_;
    TRegName name_;
    REGSAM view_;
    bool keyExisted_;
    TRawValue saved_;
};

// A DWORD value of the current user set for the object's lifetime, then put back.
class TScopedDword {
  public:
    TScopedDword(const TRegName& path, const TRegName& name, DWORD number)
        : guard_(HKEY_CURRENT_USER, path, name) {
        guard_.SetDword(number);
    }

  private:
    TValueGuard guard_;
};
