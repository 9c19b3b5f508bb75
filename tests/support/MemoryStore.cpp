#include "MemoryStore.h"

#include <algorithm>
#include <memory>

namespace {

wchar_t Fold(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

std::wstring WithoutLeadingBackslash(const std::wstring& path) {
    return !path.empty() && path[0] == L'\\' ? path.substr(1) : path;
}

} // namespace

bool TNoCaseLess::operator()(const std::wstring& a, const std::wstring& b) const {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
            return static_cast<unsigned>(Fold(x)) < static_cast<unsigned>(Fold(y));
        });
}

std::wstring TMemoryRegistry::KeyName(TRootKey root, const std::wstring& path) {
    std::wstring name = root == TRootKey::CurrentUser    ? L"HKCU"
                        : root == TRootKey::LocalMachine ? L"HKLM"
                                                         : L"HKEY#" + std::to_wstring(int(root));
    std::wstring rest = WithoutLeadingBackslash(path);
    while (!rest.empty() && rest.back() == L'\\')
        rest.pop_back();
    return rest.empty() ? name : name + L"\\" + rest;
}

bool TMemoryRegistry::IsLocked(TRootKey root, const std::wstring& path) const {
    return locked && locked(root, WithoutLeadingBackslash(path));
}

TMemoryValues* TMemoryRegistry::Find(const std::wstring& keyName) {
    auto it = keys_.find(keyName);
    return it == keys_.end() ? nullptr : &it->second;
}

void TMemoryRegistry::CreateKey(TRootKey root, const std::wstring& path) {
    const std::wstring name = KeyName(root, path);
    for (std::size_t at = name.find(L'\\'); at != std::wstring::npos; at = name.find(L'\\', at + 1))
        keys_[name.substr(0, at)];
    keys_[name];
}

bool TMemoryRegistry::KeyExists(TRootKey root, const std::wstring& path) const {
    return keys_.count(KeyName(root, path)) != 0;
}

void TMemoryRegistry::DeleteKey(TRootKey root, const std::wstring& path) {
    const std::wstring name = KeyName(root, path);
    auto same = [](const std::wstring& a, const std::wstring& b) {
        return !TNoCaseLess()(a, b) && !TNoCaseLess()(b, a);
    };
    std::erase_if(keys_, [&](const auto& key) {
        const std::wstring& k = key.first;
        return same(k, name) || (k.size() > name.size() && k[name.size()] == L'\\' &&
                                 same(k.substr(0, name.size()), name));
    });
}

void TMemoryRegistry::SetValue(TRootKey root, const std::wstring& path, const std::wstring& name,
                               TMemoryValue value) {
    CreateKey(root, path);
    (*Find(KeyName(root, path)))[name] = std::move(value);
}

void TMemoryRegistry::SetDWord(TRootKey root, const std::wstring& path, const std::wstring& name,
                               std::uint32_t number) {
    std::wstring data(2, L'\0');
    for (int i = 0; i < 2; ++i)
        data[i] = static_cast<wchar_t>((number >> (16 * i)) & 0xFFFF);
    SetValue(root, path, name, {TValueKind::DWord, data});
}

TMemoryValues TMemoryRegistry::Values(TRootKey root, const std::wstring& path) const {
    auto it = keys_.find(KeyName(root, path));
    return it == keys_.end() ? TMemoryValues{} : it->second;
}

const TMemoryValue* TMemoryRegistry::Value(TRootKey root, const std::wstring& path,
                                           const std::wstring& name) const {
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

bool TMemoryStore::Open(const std::wstring& path, bool writable) {
    if (registry_.IsLocked(root_, path) || !registry_.KeyExists(root_, path)) return false;
    open_ = true;
    writable_ = writable;
    key_ = TMemoryRegistry::KeyName(root_, path);
    registry_.peakOpenKeys = std::max(registry_.peakOpenKeys, ++registry_.openKeys);
    return true;
}

bool TMemoryStore::Create(const std::wstring& path) {
    if (registry_.IsLocked(root_, path)) return false;
    if (registry_.KeyExists(root_, path)) return true;
    if (registry_.failCreate) return false;
    registry_.CreateKey(root_, path);
    return true;
}

bool TMemoryStore::OpenKey(const std::wstring& path, bool canCreate) {
    CloseKey();
    if (canCreate && !Create(path)) return false;
    return Open(path, true);
}

bool TMemoryStore::OpenKeyReadOnly(const std::wstring& path) {
    CloseKey();
    return Open(path, false);
}

bool TMemoryStore::CreateKey(const std::wstring& path) {
    if (!Create(path)) throw ERegistryException(FailedToCreateKeyText(path));
    return true;
}

const TMemoryValue* TMemoryStore::Get(const std::wstring& name) {
    if (!open_) return nullptr;
    TMemoryValues* values = registry_.Find(key_);
    if (!values) return nullptr;
    auto it = values->find(name);
    return it == values->end() ? nullptr : &it->second;
}

bool TMemoryStore::ValueExists(const std::wstring& name) {
    return Get(name) != nullptr;
}

std::wstring TMemoryStore::ReadString(const std::wstring& name) {
    const TMemoryValue* value = Get(name);
    if (!value) return {};
    if (value->kind != TValueKind::String && value->kind != TValueKind::ExpandString)
        throw ERegistryException(InvalidDataTypeText(name));
    return value->data;
}

void TMemoryStore::WriteString(const std::wstring& name, const std::wstring& value) {
    TMemoryValues* values = open_ && writable_ ? registry_.Find(key_) : nullptr;
    if (!values || (registry_.failWrite && registry_.failWrite(name)))
        throw ERegistryException(FailedToSetDataText(name));
    (*values)[name] = {TValueKind::String, value};
}

bool TMemoryStore::DeleteValue(const std::wstring& name) {
    TMemoryValues* values = open_ && writable_ ? registry_.Find(key_) : nullptr;
    return values && values->erase(name) != 0;
}

TKeyStoreFactory MemoryStoreFactory(TMemoryRegistry& registry) {
    return [&registry]() -> std::unique_ptr<TKeyStore> {
        return std::make_unique<TMemoryStore>(registry);
    };
}
