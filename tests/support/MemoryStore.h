// An in-memory key/value store with the registry class's semantics and error texts,
// for the platform-free tests. Faults can be switched on to reach the error paths.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Store.h"

// Names of keys and values compare without the case of A-Z, as in the registry.
struct TNoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

enum class TValueKind { String, ExpandString, DWord, Binary };

struct TMemoryValue {
    TValueKind kind = TValueKind::String;
    std::string data;
    bool operator==(const TMemoryValue&) const = default;
};

using TMemoryValues = std::map<std::string, TMemoryValue, TNoCaseLess>;

// The data that every TMemoryStore of one test shares.
class TMemoryRegistry {
  public:
    // Creates the key and its missing parents.
    void CreateKey(TRootKey root, const std::string& path);
    bool KeyExists(TRootKey root, const std::string& path) const;
    // Removes the key with its subkeys.
    void DeleteKey(TRootKey root, const std::string& path);
    // Sets a value, creating its key.
    void SetValue(TRootKey root, const std::string& path, const std::string& name,
                  TMemoryValue value);
    void SetString(TRootKey root, const std::string& path, const std::string& name,
                   const std::string& text) {
        SetValue(root, path, name, {TValueKind::String, text});
    }
    void SetDWord(TRootKey root, const std::string& path, const std::string& name,
                  std::uint32_t number);
    // The key's values (empty for a missing key), or one value (null when missing).
    TMemoryValues Values(TRootKey root, const std::string& path) const;
    const TMemoryValue* Value(TRootKey root, const std::string& path,
                              const std::string& name) const;
    // Number of keys, parents included.
    std::size_t KeyCount() const { return keys_.size(); }

    // Faults. A locked key cannot be opened at all (as without rights); creating a
    // missing key fails when failCreate is set; a write to a value whose name
    // failWrite accepts fails.
    std::function<bool(TRootKey root, const std::string& path)> locked;
    bool failCreate = false;
    std::function<bool(const std::string& name)> failWrite;

    // Bookkeeping: store objects alive, keys open now and at most at once.
    int liveStores = 0;
    int storesCreated = 0;
    int openKeys = 0;
    int peakOpenKeys = 0;

  private:
    friend class TMemoryStore;
    static std::string KeyName(TRootKey root, const std::string& path);
    bool IsLocked(TRootKey root, const std::string& path) const;
    TMemoryValues* Find(const std::string& keyName);

    std::map<std::string, TMemoryValues, TNoCaseLess> keys_;
};

class TMemoryStore : public TKeyStore {
  public:
    explicit TMemoryStore(TMemoryRegistry& registry);
    ~TMemoryStore() override;
    TMemoryStore(const TMemoryStore&) = delete;
    TMemoryStore& operator=(const TMemoryStore&) = delete;

    void SetRootKey(TRootKey root) override { root_ = root; }
    bool OpenKey(const std::string& path, bool canCreate) override;
    bool OpenKeyReadOnly(const std::string& path) override;
    bool CreateKey(const std::string& path) override;
    bool ValueExists(const std::string& name) override;
    std::string ReadString(const std::string& name) override;
    void WriteString(const std::string& name, const std::string& value) override;
    bool DeleteValue(const std::string& name) override;
    void CloseKey() override;

  private:
    bool Open(const std::string& path, bool writable);
    bool Create(const std::string& path);
    const TMemoryValue* Get(const std::string& name);

    TMemoryRegistry& registry_;
    TRootKey root_ = TRootKey::CurrentUser;
    bool open_ = false;
    bool writable_ = false;
    std::string key_;
};

// Every store object it makes works on registry, which must outlive them.
TKeyStoreFactory MemoryStoreFactory(TMemoryRegistry& registry);
