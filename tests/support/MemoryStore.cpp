#include "MemoryStore.h"

#include <algorithm>
#include <memory>

namespace {

char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string WithoutLeadingBackslash(const std::string& path) {
    return !path.empty() && path[0] == '\\' ? path.substr(1) : path;
}

} // namespace

bool TNoCaseLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(Fold(x)) < static_cast<unsigned char>(Fold(y));
    });
}

std::string TMemoryRegistry::KeyName(TRootKey root, const std::string& path) {
    std::string name = root == TRootKey::CurrentUser    ? "HKCU"
                       : root == TRootKey::LocalMachine ? "HKLM"
                                                        : "HKEY#" + std::to_string(int(root));
    std::string rest = WithoutLeadingBackslash(path);
    while (!rest.empty() && rest.back() == '\\')
        rest.pop_back();
    return rest.empty() ? name : name + "\\" + rest;
}

bool TMemoryRegistry::IsLocked(TRootKey root, const std::string& path) const {
    return locked && locked(root, WithoutLeadingBackslash(path));
}

TMemoryValues* TMemoryRegistry::Find(const std::string& keyName) {
    auto it = keys_.find(keyName);
    return it == keys_.end() ? nullptr : &it->second;
}

void TMemoryRegistry::CreateKey(TRootKey root, const std::string& path) {
    const std::string name = KeyName(root, path);
    for (std::size_t at = name.find('\\'); at != std::string::npos; at = name.find('\\', at + 1))
        keys_[name.substr(0, at)];
    keys_[name];
}

bool TMemoryRegistry::KeyExists(TRootKey root, const std::string& path) const {
    return keys_.count(KeyName(root, path)) != 0;
}

void TMemoryRegistry::DeleteKey(TRootKey root, const std::string& path) {
    const std::string name = KeyName(root, path);
    auto same = [](const std::string& a, const std::string& b) {
        return !TNoCaseLess()(a, b) && !TNoCaseLess()(b, a);
    };
    std::erase_if(keys_, [&](const auto& key) {
        const std::string& k = key.first;
        return same(k, name) || (k.size() > name.size() && k[name.size()] == '\\' &&
                                 same(k.substr(0, name.size()), name));
    });
}

void TMemoryRegistry::SetValue(TRootKey root, const std::string& path, const std::string& name,
                               TMemoryValue value) {
    CreateKey(root, path);
    (*Find(KeyName(root, path)))[name] = std::move(value);
}

void TMemoryRegistry::SetDWord(TRootKey root, const std::string& path, const std::string& name,
                               std::uint32_t number) {
    std::string data(4, '\0');
    for (int i = 0; i < 4; ++i)
        data[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    SetValue(root, path, name, {TValueKind::DWord, data});
}

TMemoryValues TMemoryRegistry::Values(TRootKey root, const std::string& path) const {
    auto it = keys_.find(KeyName(root, path));
    return it == keys_.end() ? TMemoryValues{} : it->second;
}

const TMemoryValue* TMemoryRegistry::Value(TRootKey root, const std::string& path,
                                           const std::string& name) const {
    auto key = keys_.find(KeyName(root, path));
    if (key == keys_.end()) return nullptr;
    auto value = key->second.find(name);
    return value == key->second.end() ? nullptr : &value->second;
}

TMemoryStore::TMemoryStore(TMemoryRegistry& registry) : registry_(registry) {
    ++registry_.liveStores;
    ++registry_.storesCreated;
}

TMemoryStore::~TMemoryStore() {
    CloseKey();
    --registry_.liveStores;
}

void TMemoryStore::CloseKey() {
    if (!open_) return;
    open_ = false;
    --registry_.openKeys;
}

bool TMemoryStore::Open(const std::string& path, bool writable) {
    if (registry_.IsLocked(root_, path) || !registry_.KeyExists(root_, path)) return false;
    open_ = true;
    writable_ = writable;
    key_ = TMemoryRegistry::KeyName(root_, path);
    registry_.peakOpenKeys = std::max(registry_.peakOpenKeys, ++registry_.openKeys);
    return true;
}

bool TMemoryStore::Create(const std::string& path) {
    if (registry_.IsLocked(root_, path)) return false;
    if (registry_.KeyExists(root_, path)) return true;
    if (registry_.failCreate) return false;
    registry_.CreateKey(root_, path);
    return true;
}

bool TMemoryStore::OpenKey(const std::string& path, bool canCreate) {
    CloseKey();
    if (canCreate && !Create(path)) return false;
    return Open(path, true);
}

bool TMemoryStore::OpenKeyReadOnly(const std::string& path) {
    CloseKey();
    return Open(path, false);
}

bool TMemoryStore::CreateKey(const std::string& path) {
    if (!Create(path)) throw ERegistryException(FailedToCreateKeyText(path));
    return true;
}

const TMemoryValue* TMemoryStore::Get(const std::string& name) {
    if (!open_) return nullptr;
    TMemoryValues* values = registry_.Find(key_);
    if (!values) return nullptr;
    auto it = values->find(name);
    return it == values->end() ? nullptr : &it->second;
}

bool TMemoryStore::ValueExists(const std::string& name) {
    return Get(name) != nullptr;
}

std::string TMemoryStore::ReadString(const std::string& name) {
    const TMemoryValue* value = Get(name);
    if (!value) return {};
    if (value->kind != TValueKind::String && value->kind != TValueKind::ExpandString)
        throw ERegistryException(InvalidDataTypeText(name));
    return value->data;
}

void TMemoryStore::WriteString(const std::string& name, const std::string& value) {
    TMemoryValues* values = open_ && writable_ ? registry_.Find(key_) : nullptr;
    if (!values || (registry_.failWrite && registry_.failWrite(name)))
        throw ERegistryException(FailedToSetDataText(name));
    (*values)[name] = {TValueKind::String, value};
}

bool TMemoryStore::DeleteValue(const std::string& name) {
    TMemoryValues* values = open_ && writable_ ? registry_.Find(key_) : nullptr;
    return values && values->erase(name) != 0;
}

TKeyStoreFactory MemoryStoreFactory(TMemoryRegistry& registry) {
    return [&registry]() -> std::unique_ptr<TKeyStore> {
        return std::make_unique<TMemoryStore>(registry);
    };
}
