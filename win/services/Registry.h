// TRegistry: the key/value store bound to the Windows registry, through its W calls.
#pragma once

#include <windows.h>

#include <string>

#include "Handles.h"
#include "Store.h"

class TRegistry : public TKeyStore {
  public:
    // extraAccess is added to every open and create, e.g. KEY_WOW64_64KEY to reach
    // the 64-bit view from a 32-bit program. The root starts as HKEY_CURRENT_USER.
    explicit TRegistry(REGSAM extraAccess = 0) : extraAccess_(extraAccess) {}

    void SetRootKey(TRootKey root) override { root_ = root; }
    TRootKey RootKey() const { return root_; }
    bool OpenKey(const std::wstring& path, bool canCreate) override;
    bool OpenKeyReadOnly(const std::wstring& path) override;
    bool CreateKey(const std::wstring& path) override;
    bool ValueExists(const std::wstring& name) override;
    std::wstring ReadString(const std::wstring& name) override;
    void WriteString(const std::wstring& name, const std::wstring& value) override;
    bool DeleteValue(const std::wstring& name) override;
    void CloseKey() override { key_.reset(); }

    // The open key, or null.
    HKEY CurrentKey() const { return key_.get(); }

  private:
    HKEY Root() const;

    TRootKey root_ = TRootKey::CurrentUser;
    REGSAM extraAccess_;
    UniqueHKEY key_;
};

// A factory of TRegistry objects that all add extraAccess.
TKeyStoreFactory RegistryStore(unsigned long extraAccess = 0);
