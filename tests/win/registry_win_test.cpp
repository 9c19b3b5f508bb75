// TRegistry against the prefix's registry.
#include "RawRegistry.h"
#include "Registry.h"
#include "StoreErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const wchar_t TestRoot[] = L"Software\\Corvenna\\QuilloraTest";
const wchar_t TestKey[] = L"Software\\Corvenna\\QuilloraTest\\Registry";

class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { DeleteTree(HKEY_CURRENT_USER, TestRoot); }
    void TearDown() override { DeleteTree(HKEY_CURRENT_USER, TestRoot); }

    // A store with TestKey open for reading.
    TRegistry& ReadOnly() {
        EXPECT_TRUE(registry.OpenKeyReadOnly(TestKey));
        return registry;
    }

    TRegistry registry;
};

TEST_F(RegistryTest, ReadStringTakesStringsAsStoredAndRefusesOtherTypes) {
    static const struct {
        const char* name;
        DWORD type;
        std::string bytes;
        const wchar_t* expected; // nullptr: raises
    } cases[] = {
        {"terminated", REG_SZ, WideBytes(std::wstring(L"C:\\orders.mdb\0", 14)), L"C:\\orders.mdb"},
        {"without terminating zero", REG_SZ, WideBytes(L"C:\\orders.mdb"), L"C:\\orders.mdb"},
        {"one character without zero", REG_SZ, WideBytes(L"a"), L"a"},
        {"empty with zero", REG_SZ, WideBytes(std::wstring(1, L'\0')), L""},
        {"no bytes at all", REG_SZ, "", L""},
        // A byte count that is no whole number of UTF-16 code units: the half is dropped.
        {"odd number of bytes", REG_SZ, WideBytes(L"ab") + "c", L"ab"},
        {"expandable, not expanded", REG_EXPAND_SZ, WideBytes(L"%USERPROFILE%\\x"),
         L"%USERPROFILE%\\x"},
        {"letters of every script", REG_SZ,
         WideBytes(L"\u00c9t\u00e9\u00ae \u0141\u00f3d\u017a \u65e5\u672c \U0001F4C1"),
         L"\u00c9t\u00e9\u00ae \u0141\u00f3d\u017a \u65e5\u672c \U0001F4C1"},
        {"dword", REG_DWORD, std::string("\1\0\0\0", 4), nullptr},
        {"binary", REG_BINARY, "abc", nullptr},
        {"multi string", REG_MULTI_SZ, std::string("a\0b\0\0", 5), nullptr},
        {"qword", REG_QWORD, std::string(8, '\0'), nullptr},
        {"none", REG_NONE, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetRaw(HKEY_CURRENT_USER, TestKey, "value", c.type, c.bytes);
        ReadOnly();
        EXPECT_TRUE(registry.ValueExists(L"value"));
        if (c.expected) {
            EXPECT_EQ(registry.ReadString(L"value"), c.expected);
        } else {
            EXPECT_TRUE(RaisesStoreError([&] { registry.ReadString(L"value"); },
                                         "Invalid data type for 'value'"));
        }
    }
}

TEST_F(RegistryTest, StringsOfAnyScriptReadAndWriteAsStoredInUtf16) {
    static const wchar_t* const cases[] = {
        L"C:\\\u0394\u03b5\u03b4\u03bf\u03bc\u03ad\u03bd\u03b1\\\u30c7\u30fc\u30bf.mdb",
        // As an earlier version stored them from an ANSI code page: the registry keeps
        // UTF-16 whichever code page wrote it.
        L"C:\\caf\u00e9.mdb",
        L"C:\\Gr\u00f6\u00dfe.mdb",
        L"C:\\\U0001F4C1\\a\uff3cb.mdb",
        L"",
    };
    for (const wchar_t* text : cases) {
        SCOPED_TRACE(Utf8Of(text));
        SetWideSz(HKEY_CURRENT_USER, TestKey, L"stored", text);
        ASSERT_TRUE(registry.OpenKey(TestKey, false));
        EXPECT_EQ(registry.ReadString(L"stored"), text);
        registry.WriteString(L"written", registry.ReadString(L"stored"));
        TWideValue written = GetWide(HKEY_CURRENT_USER, TestKey, L"written");
        EXPECT_TRUE(written.exists);
        EXPECT_EQ(written.type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(written.text, text);
        registry.CloseKey();
    }
}

TEST_F(RegistryTest, LongValuesAreReadWhole) {
    for (std::size_t length : {259u, 260u, 4096u, 70000u}) {
        std::wstring text(length, L'x');
        text.back() = L'z';
        SetRaw(HKEY_CURRENT_USER, TestKey, "long", REG_SZ, WideBytes(text)); // no terminating zero
        EXPECT_EQ(ReadOnly().ReadString(L"long"), text) << length;
    }
}

TEST_F(RegistryTest, DefaultValueHasTheEmptyName) {
    SetSz(HKEY_CURRENT_USER, TestKey, "", "C:\\Office\\MSACCESS.EXE");
    EXPECT_EQ(ReadOnly().ReadString(L""), L"C:\\Office\\MSACCESS.EXE");
}

TEST_F(RegistryTest, MissingValueOrNoOpenKeyReadsEmpty) {
    EXPECT_EQ(registry.ReadString(L"value"), L"");
    EXPECT_FALSE(registry.ValueExists(L"value"));
    SetSz(HKEY_CURRENT_USER, TestKey, "value", "x");
    EXPECT_EQ(ReadOnly().ReadString(L"missing"), L"");
    EXPECT_FALSE(registry.ValueExists(L"missing"));
    registry.CloseKey();
    EXPECT_EQ(registry.CurrentKey(), nullptr);
    EXPECT_EQ(registry.ReadString(L"value"), L"");
}

TEST_F(RegistryTest, ReadOnlyOpenOfAMissingKeyCreatesNothing) {
    EXPECT_FALSE(registry.OpenKeyReadOnly(TestKey));
    EXPECT_FALSE(registry.OpenKey(TestKey, false));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, TestRoot));
}

TEST_F(RegistryTest, OpenKeyWithCreateMakesTheParentsAndWrites) {
    ASSERT_TRUE(registry.OpenKey(std::wstring(TestKey) + L"\\Deeper", true));
    registry.WriteString(L"name", L"text");
    const TRawValue value = GetRaw(HKEY_CURRENT_USER, std::wstring(TestKey) + L"\\Deeper", "name");
    EXPECT_TRUE(value.exists);
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value.bytes, WideBytes(std::wstring(L"text\0", 5)));
    // An existing key opens for writing without create too.
    ASSERT_TRUE(registry.OpenKey(TestKey, false));
    registry.WriteString(L"other", L"");
    EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, TestKey, "other").bytes, WideBytes(std::wstring(1, L'\0')));
}

TEST_F(RegistryTest, WriteStringReplacesAValueOfAnyType) {
    SetDword(HKEY_CURRENT_USER, TestKey, "RunAsRunTime", 1);
    ASSERT_TRUE(registry.OpenKey(TestKey, false));
    registry.WriteString(L"RunAsRunTime", L"1");
    const TRawValue value = GetRaw(HKEY_CURRENT_USER, TestKey, "RunAsRunTime");
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value.bytes, WideBytes(std::wstring(L"1\0", 2)));
}

TEST_F(RegistryTest, WriteWithoutAWritableKeyRaises) {
    EXPECT_TRUE(RaisesStoreError([&] { registry.WriteString(L"AccessPath", L"x"); },
                                 "Failed to set data for 'AccessPath'"));
    SetSz(HKEY_CURRENT_USER, TestKey, "AccessPath", "old");
    ReadOnly();
    EXPECT_TRUE(RaisesStoreError([&] { registry.WriteString(L"AccessPath", L"x"); },
                                 "Failed to set data for 'AccessPath'"));
    EXPECT_EQ(GetSz(HKEY_CURRENT_USER, TestKey, "AccessPath"), "old");
}

TEST_F(RegistryTest, CreateKeyMakesParentsAndRaisesWhenItCannot) {
    EXPECT_TRUE(registry.CreateKey(std::wstring(TestKey) + L"\\A\\B"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, std::wstring(TestKey) + L"\\A\\B"));
    EXPECT_EQ(registry.CurrentKey(), nullptr) << "CreateKey opened the key";

    // Below a volatile key only volatile keys can be made.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (std::wstring(TestRoot) + L"\\Volatile").c_str(),
                              0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    const std::wstring child = std::wstring(TestRoot) + L"\\Volatile\\Child";
    EXPECT_TRUE(RaisesStoreError([&] { registry.CreateKey(child); },
                                 "Failed to create key " + Utf8Of(child)));
    EXPECT_FALSE(registry.OpenKey(child, true));
}

TEST_F(RegistryTest, DeleteValue) {
    SetDword(HKEY_CURRENT_USER, TestKey, "a", 1);
    ASSERT_TRUE(registry.OpenKey(TestKey, false));
    EXPECT_TRUE(registry.DeleteValue(L"a"));
    EXPECT_FALSE(registry.ValueExists(L"a"));
    EXPECT_FALSE(registry.DeleteValue(L"a"));
}

TEST_F(RegistryTest, RootKeySelectsTheTree) {
    EXPECT_EQ(registry.RootKey(), TRootKey::CurrentUser);
    SetSz(HKEY_CURRENT_USER, TestKey, "where", "user");
    registry.SetRootKey(TRootKey::LocalMachine);
    EXPECT_FALSE(registry.OpenKeyReadOnly(TestKey));
    EXPECT_TRUE(registry.OpenKeyReadOnly(L"Software\\Microsoft\\Windows\\CurrentVersion"));
    registry.SetRootKey(TRootKey::CurrentUser);
    EXPECT_EQ(ReadOnly().ReadString(L"where"), L"user");
}

// A 64-bit test process stands in for the program: KEY_WOW64_32KEY reaches the view
// the 32-bit program sees, KEY_WOW64_64KEY the other one.
TEST_F(RegistryTest, ExtraAccessSelectsTheRegistryView) {
    const wchar_t path[] = L"Software\\Corvenna\\QuilloraTest";
    DeleteTree(HKEY_LOCAL_MACHINE, path, KEY_WOW64_32KEY);
    DeleteTree(HKEY_LOCAL_MACHINE, path, KEY_WOW64_64KEY);
    {
        auto store32 = RegistryStore(KEY_WOW64_32KEY)();
        store32->SetRootKey(TRootKey::LocalMachine);
        ASSERT_TRUE(store32->OpenKey(path, true));
        store32->WriteString(L"view", L"32");
        EXPECT_TRUE(store32->CreateKey(std::wstring(path) + L"\\Created"));
    }
    EXPECT_EQ(GetSz(HKEY_LOCAL_MACHINE, path, "view", KEY_WOW64_32KEY), "32");
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, std::wstring(path) + L"\\Created", KEY_WOW64_32KEY));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, path, KEY_WOW64_64KEY));
    auto store64 = RegistryStore(KEY_WOW64_64KEY)();
    store64->SetRootKey(TRootKey::LocalMachine);
    EXPECT_FALSE(store64->OpenKeyReadOnly(path));
    DeleteTree(HKEY_LOCAL_MACHINE, path, KEY_WOW64_32KEY);
}

} // namespace
