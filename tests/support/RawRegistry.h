// Direct registry access for the Windows tests of every tier, beside the class under
// test: set-up, inspection, clean-up, and guards that put shared values back.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER by the store's root value.
inline HKEY RootHandle(unsigned long root) {
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

// Deletes a key with all its subkeys in the given view (0: the process's own).
inline void DeleteTree(HKEY root, const std::string& path, REGSAM view = 0) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | view, &key) == ERROR_SUCCESS) {
        std::vector<std::string> subkeys;
        char name[256];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            subkeys.emplace_back(name, length);
        }
        RegCloseKey(key);
        for (const std::string& sub : subkeys)
            DeleteTree(root, path + "\\" + sub, view);
    }
    RegDeleteKeyExA(root, path.c_str(), view, 0);
}

inline bool KeyExists(HKEY root, const std::string& path, REGSAM view = 0) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Sets a value of any type with exactly these bytes, creating the key.
inline void SetRaw(HKEY root, const std::string& path, const std::string& name, DWORD type,
                   const std::string& bytes, REGSAM view = 0) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE | view, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create " + path);
    LONG rc =
        RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) throw std::runtime_error("cannot set " + name);
}

// A string value as Windows stores it: with its terminating zero.
inline void SetSz(HKEY root, const std::string& path, const std::string& name,
                  const std::string& text, REGSAM view = 0, DWORD type = REG_SZ) {
    SetRaw(root, path, name, type, std::string(text.c_str(), text.size() + 1), view);
}

inline void SetDword(HKEY root, const std::string& path, const std::string& name, DWORD number,
                     REGSAM view = 0) {
    SetRaw(root, path, name, REG_DWORD,
           std::string(reinterpret_cast<const char*>(&number), sizeof number), view);
}

struct TRawValue {
    bool exists = false;
    DWORD type = REG_NONE;
    std::string bytes;
};

inline TRawValue GetRaw(HKEY root, const std::string& path, const std::string& name,
                        REGSAM view = 0) {
    TRawValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return value;
    DWORD size = 0;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &value.type, nullptr, &size) ==
        ERROR_SUCCESS) {
        value.bytes.resize(size);
        if (RegQueryValueExA(key, name.c_str(), nullptr, &value.type,
                             reinterpret_cast<BYTE*>(value.bytes.data()), &size) == ERROR_SUCCESS) {
            value.exists = true;
            value.bytes.resize(size);
        }
    }
    RegCloseKey(key);
    return value;
}

// A REG_SZ value's text; nothing when the value is missing or of another type (an
// empty string is a value).
inline std::optional<std::string> FindSz(HKEY root, const std::string& path,
                                         const std::string& name, REGSAM view = 0) {
    TRawValue value = GetRaw(root, path, name, view);
    if (!value.exists || value.type != REG_SZ) return std::nullopt;
    return std::string(value.bytes.c_str());
}

// The same, empty when there is none.
inline std::string GetSz(HKEY root, const std::string& path, const std::string& name,
                         REGSAM view = 0) {
    return FindSz(root, path, name, view).value_or(std::string());
}

// A REG_SZ value as Windows keeps it, in UTF-16, whatever the process code page: how
// any program, an earlier version of ours in an ANSI code page included, ends up
// storing a string.
inline void SetWideSz(HKEY root, const std::string& path, const std::wstring& name,
                      const std::wstring& text) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot create " + path);
    LONG rc =
        RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) throw std::runtime_error("cannot set a value in " + path);
}

struct TWideValue {
    bool exists = false;
    DWORD type = REG_NONE;
    std::wstring text; // up to its terminating zero
};

inline TWideValue GetWide(HKEY root, const std::string& path, const std::wstring& name) {
    TWideValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
    DWORD size = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &size) ==
        ERROR_SUCCESS) {
        std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(key, name.c_str(), nullptr, &value.type,
                             reinterpret_cast<BYTE*>(data.data()), &size) == ERROR_SUCCESS) {
            value.exists = true;
            value.text = data.c_str();
        }
    }
    RegCloseKey(key);
    return value;
}

// UTF-16 text in UTF-8, the process code page of the test programs.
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

// A REG_SZ value's UTF-16 text; nothing when it is missing or of another type.
inline std::optional<std::wstring> GetWideSz(HKEY root, const std::string& path,
                                             const std::string& name) {
    TWideValue value = GetWide(root, path, Utf16Of(name));
    if (!value.exists || value.type != REG_SZ) return std::nullopt;
    return value.text;
}

inline void DeleteRawValue(HKEY root, const std::string& path, const std::string& name,
                           REGSAM view = 0) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_SET_VALUE | view, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, name.c_str());
    RegCloseKey(key);
}

// Puts a value back as it was when the guard was made: its bytes and type, or its
// absence, and removes its key when that did not exist.
class TValueGuard {
  public:
    TValueGuard(HKEY root, std::string path, std::string name, REGSAM view = 0)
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
            ADD_FAILURE() << "cannot restore " << path_ << "\\" << name_;
        }
    }
    TValueGuard(const TValueGuard&) = delete;
    TValueGuard& operator=(const TValueGuard&) = delete;
    // Sets the guarded value to a string.
    void SetSz(const std::string& text) const { ::SetSz(root_, path_, name_, text, view_); }
    void SetDword(DWORD number) const { ::SetDword(root_, path_, name_, number, view_); }

  private:
    HKEY root_;
    std::string path_;
    std::string name_;
    REGSAM view_;
    bool keyExisted_;
    TRawValue saved_;
};

// A DWORD value of the current user set for the object's lifetime, then put back.
class TScopedDword {
  public:
    TScopedDword(const std::string& path, const std::string& name, DWORD number)
        : guard_(HKEY_CURRENT_USER, path, name) {
        guard_.SetDword(number);
    }

  private:
    TValueGuard guard_;
};
