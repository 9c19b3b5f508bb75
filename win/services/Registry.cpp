#include "Registry.h"

#include <vector>

#include "Format.h"
#include "LayerTexts.h"
#include "Resources.h"
#include "Unicode.h"

namespace {

// The store's errors, in the user's language where the program's tables have it.
ERegistryException StoreError(unsigned id, const char* englishPattern, const std::wstring& name) {
    return ERegistryException(FormatText(LayerText(id, englishPattern), {Utf8(name)}));
}

// Key paths are relative to the root; a leading backslash says the same.
const wchar_t* SubKey(const std::wstring& path) {
    return path.c_str() + (!path.empty() && path[0] == L'\\' ? 1 : 0);
}

bool IsString(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

} // namespace

HKEY TRegistry::Root() const {
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root_)));
}

bool TRegistry::OpenKey(const std::wstring& path, bool canCreate) {
    CloseKey();
    HKEY key = nullptr;
    REGSAM access = KEY_READ | KEY_WRITE | extraAccess_;
    LONG rc = canCreate ? RegCreateKeyExW(Root(), SubKey(path), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          access, nullptr, &key, nullptr)
                        : RegOpenKeyExW(Root(), SubKey(path), 0, access, &key);
    if (rc != ERROR_SUCCESS) return false;
    key_.reset(key);
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::wstring& path) {
    CloseKey();
    HKEY key = nullptr;
    if (RegOpenKeyExW(Root(), SubKey(path), 0, KEY_READ | extraAccess_, &key) != ERROR_SUCCESS)
        return false;
    key_.reset(key);
    return true;
}

bool TRegistry::CreateKey(const std::wstring& path) {
    UniqueHKEY created;
    if (RegCreateKeyExW(Root(), SubKey(path), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE | extraAccess_, nullptr, created.put(), nullptr) != ERROR_SUCCESS)
        throw StoreError(IDS_LAYER_FAILED_TO_CREATE_KEY, kFailedToCreateKeyPattern, path);
    return true;
}

bool TRegistry::ValueExists(const std::wstring& name) {
    if (!key_) return false;
    return RegQueryValueExW(key_.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

std::wstring TRegistry::ReadString(const std::wstring& name) {
    if (!key_) return {};
    DWORD type = 0;
    DWORD size = 0;
    LONG rc = RegQueryValueExW(key_.get(), name.c_str(), nullptr, &type, nullptr, &size);
    // The length comes from the value itself, in bytes; it may grow between the calls.
    std::vector<wchar_t> data;
    while (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA) {
        if (!IsString(type))
            throw StoreError(IDS_LAYER_INVALID_DATA_TYPE, kInvalidDataTypePattern, name);
        data.resize(size / sizeof(wchar_t) + 2);
        DWORD got = size;
        rc = RegQueryValueExW(key_.get(), name.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(data.data()), &got);
        if (rc == ERROR_SUCCESS) {
            if (!IsString(type))
                throw StoreError(IDS_LAYER_INVALID_DATA_TYPE, kInvalidDataTypePattern, name);
            // The stored bytes need not end in a zero, nor fill whole code units; the
            // text ends at the first zero.
            data[got / sizeof(wchar_t)] = L'\0';
            return std::wstring(data.data());
        }
        size = got;
    }
    // Missing (ERROR_FILE_NOT_FOUND) or unreadable: empty text.
    return {};
}

void TRegistry::WriteString(const std::wstring& name, const std::wstring& value) {
    if (!key_ ||
        RegSetValueExW(key_.get(), name.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
        throw StoreError(IDS_LAYER_FAILED_TO_SET_DATA, kFailedToSetDataPattern, name);
}

bool TRegistry::DeleteValue(const std::wstring& name) {
    return key_ && RegDeleteValueW(key_.get(), name.c_str()) == ERROR_SUCCESS;
}

TKeyStoreFactory RegistryStore(unsigned long extraAccess) {
    return [extraAccess]() -> std::unique_ptr<TKeyStore> {
        return std::make_unique<TRegistry>(static_cast<REGSAM>(extraAccess));
    };
}
