// An in-memory key/value store with the registry class's semantics and error texts,
// for the platform-free tests. Faults can be switched on to reach the error paths.
// Names and texts are UTF-16 code units, as the registry holds them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Store.h"

// Names of keys and values compare without the case of A-Z, as in the registry.
struct TNoCaseLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};

enum class TValueKind { String, ExpandString, DWord, Binary };

struct TMemoryValue {
    TValueKind kind = TValueKind::String;
    std::wstring data;
    bool operator==(const TMemoryValue&) const = default;
};

using TMemoryValues = std::map<std::wstring, TMemoryValue, TNoCaseLess>;

// The data that every TMemoryStore of one test shares.
class TMemoryRegistry {
  public:
    // Creates the key and its missing parents.
    void CreateKey(TRootKey root, const std::wstring& path);
    bool KeyExists(TRootKey root, const std::wstring& path) const;
    // Removes the key with its subkeys.
    void DeleteKey(TRootKey root, const std::wstring& path);
    // Sets a value, creating its key.
    void SetValue(TRootKey root, const std::wstring& path, const std::wstring& name,
                  TMemoryValue value);
    void SetString(TRootKey root, const std::wstring& path, const std::wstring& name,
                   const std::wstring& text) {
        SetValue(root, path, name, {TValueKind::String, text});
    }
    void SetDWord(TRootKey root, const std::wstring& path, const std::wstring& name,
                  std::uint32_t number);
    // The key's values (empty for a missing key), or one value (null when missing).
    TMemoryValues Values(TRootKey root, const std::wstring& path) const;
    const TMemoryValue* Value(TRootKey root, const std::wstring& path,
                              const std::wstring& name) const;
    // Number of keys, parents included.
    std::size_t KeyCount() const { return keys_.size(); }

    // Faults. A locked key cannot be opened at all (as without rights); creating a
    // missing key fails when failCreate is set; a write to a value whose name
    // failWrite accepts fails.
    std::function<bool(TRootKey root, const std::wstring& path)> locked;
    bool failCreate = false;
    std::function<bool(const std::wstring& name)> failWrite;

    // Bookkeeping: store objects alive, keys open now and at most at once.
    int liveStores = 0;
    int storesCreated = 0;
    int openKeys = 0;
    int peakOpenKeys = 0;

  private:
    friend class TMemoryStore;
    static std::wstring KeyName(TRootKey root, const std::wstring& path);
    bool IsLocked(TRootKey root, const std::wstring& path) const;
    TMemoryValues* Find(const std::wstring& keyName);

    std::map<std::wstring, TMemoryValues, TNoCaseLess> keys_;
};

class TMemoryStore : public TKeyStore {
  public:
    explicit TMemoryStore(TMemoryRegistry& registry);
    ~TMemoryStore() override;
    TMemoryStore(const TMemoryStore&) = delete;
    TMemoryStore& operator=(const TMemoryStore&) = delete;

    void SetRootKey(TRootKey root) override { root_ = root; }
    bool OpenKey(const std::wstring& path, bool canCreate) override;
    bool OpenKeyReadOnly(const std::wstring& path) override;
    bool CreateKey(const std::wstring& path) override;
    bool ValueExists(const std::wstring& name) override;
    std::wstring ReadString(const std::wstring& name) override;
    void WriteString(const std::wstring& name, const std::wstring& value) override;
    bool DeleteValue(const std::wstring& name) override;
    void CloseKey() override;

  private:
    bool Open(const std::wstring& path, bool writable);
    bool Create(const std::wstring& path);
    const TMemoryValue* Get(const std::wstring& name);

    TMemoryRegistry& registry_;
    TRootKey root_ = TRootKey::CurrentUser;
    bool open_ = false;
    bool writable_ = false;
    std::wstring key_;
};

// Every store object it makes works on registry, which must outlive them.
TKeyStoreFactory MemoryStoreFactory(TMemoryRegistry& registry);
