#include "Registry.h"

#include <vector>

#include "Format.h"
#include "LayerTexts.h"
#include "Resources.h"

namespace {

// The store's errors, in the user's language where the program's tables have it.
ERegistryException StoreError(unsigned id, const char* englishPattern, const std::string& name) {
    return ERegistryException(FormatText(LayerText(id, englishPattern), {name}));
}

// Key paths are relative to the root; a leading backslash says the same.
const char* SubKey(const std::string& path) {
    return path.c_str() + (!path.empty() && path[0] == '\\' ? 1 : 0);
}

} // namespace

HKEY TRegistry::Root() const {
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root_)));
}

bool TRegistry::OpenKey(const std::string& path, bool canCreate) {
    CloseKey();
    HKEY key = nullptr;
    REGSAM access = KEY_READ | KEY_WRITE | extraAccess_;
    LONG rc = canCreate ? RegCreateKeyExA(Root(), SubKey(path), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          access, nullptr, &key, nullptr)
                        : RegOpenKeyExA(Root(), SubKey(path), 0, access, &key);
    if (rc != ERROR_SUCCESS) return false;
    key_.reset(key);
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& path) {
    CloseKey();
    HKEY key = nullptr;
    if (RegOpenKeyExA(Root(), SubKey(path), 0, KEY_READ | extraAccess_, &key) != ERROR_SUCCESS)
        return false;
    key_.reset(key);
    return true;
}

bool TRegistry::CreateKey(const std::string& path) {
    UniqueHKEY created;
    if (RegCreateKeyExA(Root(), SubKey(path), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE | extraAccess_, nullptr, created.put(), nullptr) != ERROR_SUCCESS)
        throw StoreError(IDS_LAYER_FAILED_TO_CREATE_KEY, kFailedToCreateKeyPattern, path);
    return true;
}

bool TRegistry::ValueExists(const std::string& name) {
    if (!key_) return false;
    return RegQueryValueExA(key_.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

std::string TRegistry::ReadString(const std::string& name) {
    if (!key_) return {};
    DWORD type = 0;
    DWORD size = 0;
    LONG rc = RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type, nullptr, &size);
    // The length comes from the value itself; it may grow between the two calls.
    std::vector<char> data;
    while (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA) {
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            throw StoreError(IDS_LAYER_INVALID_DATA_TYPE, kInvalidDataTypePattern, name);
        data.resize(size + 1);
        DWORD got = size;
        rc = RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(data.data()), &got);
        if (rc == ERROR_SUCCESS) {
            if (type != REG_SZ && type != REG_EXPAND_SZ)
                throw StoreError(IDS_LAYER_INVALID_DATA_TYPE, kInvalidDataTypePattern, name);
            // The stored bytes need not end in a zero; the text ends at the first one.
            data[got] = '\0';
            return std::string(data.data());
        }
        size = got;
    }
    // Missing (ERROR_FILE_NOT_FOUND) or unreadable: empty text.
    return {};
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    if (!key_ || RegSetValueExA(key_.get(), name.c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>(value.size() + 1)) != ERROR_SUCCESS)
        throw StoreError(IDS_LAYER_FAILED_TO_SET_DATA, kFailedToSetDataPattern, name);
}

bool TRegistry::DeleteValue(const std::string& name) {
    return key_ && RegDeleteValueA(key_.get(), name.c_str()) == ERROR_SUCCESS;
}

TKeyStoreFactory RegistryStore(unsigned long extraAccess) {
    return [extraAccess]() -> std::unique_ptr<TKeyStore> {
        return std::make_unique<TRegistry>(static_cast<REGSAM>(extraAccess));
    };
}
