// The key/value store that the recent list and the settings are written against.
// It has the registry class's operations and error texts; TRegistry (win/services/) binds it
// to the Windows registry, TMemoryStore (tests/support) keeps it in memory. Key paths,
// value names and values are UTF-16, as the registry holds them: a stored path reads
// back exactly, whatever the system's code page, and so does one that an earlier
// version wrote through the code page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <exception>
#include <string>
#include <utility>

// Root keys by their Windows values, so that this header needs no <windows.h>.
enum class TRootKey : std::uint32_t {
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
};

// Raised by a store; the application object shows its text in the error box.
class ERegistryException : public std::exception {
  public:
    explicit ERegistryException(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// The store's error texts in English, "%s" standing for the value's or the key's name.
// A store may show them in the user's language instead, from the same patterns
// translated.
inline constexpr const char* kFailedToSetDataPattern = "Failed to set data for '%s'";
inline constexpr const char* kFailedToCreateKeyPattern = "Failed to create key %s";
inline constexpr const char* kInvalidDataTypePattern = "Invalid data type for '%s'";
// The texts are the program's (UTF-8); the names are shown as the registry holds them.
std::string FailedToSetDataText(const std::wstring& valueName);
std::string FailedToCreateKeyText(const std::wstring& keyPath);
std::string InvalidDataTypeText(const std::wstring& valueName);

class TKeyStore {
  public:
    virtual ~TKeyStore() = default;

    // RootKey: selects the root that the next OpenKey, OpenKeyReadOnly or CreateKey uses.
    virtual void SetRootKey(TRootKey root) = 0;
    // Opens the key for reading and writing; with canCreate, creates it and any
    // missing parents. Closes a key opened before. Reports success.
    virtual bool OpenKey(const std::wstring& path, bool canCreate) = 0;
    // Opens an existing key for reading; a missing key is not created.
    virtual bool OpenKeyReadOnly(const std::wstring& path) = 0;
    // Creates the key and its missing parents; raises FailedToCreateKeyText on failure.
    virtual bool CreateKey(const std::wstring& path) = 0;
    // True when the open key has a value of that name, whatever its type.
    virtual bool ValueExists(const std::wstring& name) = 0;
    // A plain or expandable string as stored; empty for a missing value or when no
    // key is open; any other type raises InvalidDataTypeText.
    virtual std::wstring ReadString(const std::wstring& name) = 0;
    // Creates or replaces a string value, whatever type it had; a failure, or no open
    // key, raises FailedToSetDataText.
    virtual void WriteString(const std::wstring& name, const std::wstring& value) = 0;
    // Removes the value; reports success.
    virtual bool DeleteValue(const std::wstring& name) = 0;
    virtual void CloseKey() = 0;
};

// Every step that touches the store creates its own store object through this.
using TKeyStoreFactory = std::function<std::unique_ptr<TKeyStore>()>;
