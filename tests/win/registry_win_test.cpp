// TRegistry against the prefix's registry.
#include "RawRegistry.h"
#include "Registry.h"
#include "StoreErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char TestRoot[] = "Software\\Corvenna\\QuilloraTest";
const char TestKey[] = "Software\\Corvenna\\QuilloraTest\\Registry";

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
        const char* expected; // nullptr: raises
    } cases[] = {
        {"terminated", REG_SZ, std::string("C:\\orders.mdb\0", 14), "C:\\orders.mdb"},
        {"without terminating zero", REG_SZ, "C:\\orders.mdb", "C:\\orders.mdb"},
        {"one character without zero", REG_SZ, "a", "a"},
        {"empty with zero", REG_SZ, std::string("\0", 1), ""},
        {"no bytes at all", REG_SZ, "", ""},
        {"expandable, not expanded", REG_EXPAND_SZ, std::string("%USERPROFILE%\\x\0", 16),
         "%USERPROFILE%\\x"},
        {"8-bit text", REG_SZ, std::string("\xc3\x89t\xc3\xa9\xc2\xae\0", 8),
         "\xc3\x89t\xc3\xa9\xc2\xae"}, // in the process code page, UTF-8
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
        EXPECT_TRUE(registry.ValueExists("value"));
        if (c.expected) {
            EXPECT_EQ(registry.ReadString("value"), c.expected);
        } else {
            EXPECT_TRUE(RaisesStoreError([&] { registry.ReadString("value"); },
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
        L"",
    };
    for (const wchar_t* text : cases) {
        SCOPED_TRACE(Utf8Of(text));
        SetWideSz(HKEY_CURRENT_USER, TestKey, L"stored", text);
        ASSERT_TRUE(registry.OpenKey(TestKey, false));
        EXPECT_EQ(registry.ReadString("stored"), Utf8Of(text));
        registry.WriteString("written", registry.ReadString("stored"));
        TWideValue written = GetWide(HKEY_CURRENT_USER, TestKey, L"written");
        EXPECT_TRUE(written.exists);
        EXPECT_EQ(written.type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(written.text, text);
        registry.CloseKey();
    }
}

TEST_F(RegistryTest, LongValuesAreReadWhole) {
    for (std::size_t length : {259u, 260u, 4096u, 70000u}) {
        std::string text(length, 'x');
        text.back() = 'z';
        SetRaw(HKEY_CURRENT_USER, TestKey, "long", REG_SZ, text); // no terminating zero
        EXPECT_EQ(ReadOnly().ReadString("long"), text) << length;
    }
}

TEST_F(RegistryTest, DefaultValueHasTheEmptyName) {
    SetSz(HKEY_CURRENT_USER, TestKey, "", "C:\\Office\\MSACCESS.EXE");
    EXPECT_EQ(ReadOnly().ReadString(""), "C:\\Office\\MSACCESS.EXE");
}

TEST_F(RegistryTest, MissingValueOrNoOpenKeyReadsEmpty) {
    EXPECT_EQ(registry.ReadString("value"), "");
    EXPECT_FALSE(registry.ValueExists("value"));
    SetSz(HKEY_CURRENT_USER, TestKey, "value", "x");
    EXPECT_EQ(ReadOnly().ReadString("missing"), "");
    EXPECT_FALSE(registry.ValueExists("missing"));
    registry.CloseKey();
    EXPECT_EQ(registry.CurrentKey(), nullptr);
    EXPECT_EQ(registry.ReadString("value"), "");
}

TEST_F(RegistryTest, ReadOnlyOpenOfAMissingKeyCreatesNothing) {
    EXPECT_FALSE(registry.OpenKeyReadOnly(TestKey));
    EXPECT_FALSE(registry.OpenKey(TestKey, false));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, TestRoot));
}

TEST_F(RegistryTest, OpenKeyWithCreateMakesTheParentsAndWrites) {
    ASSERT_TRUE(registry.OpenKey(std::string(TestKey) + "\\Deeper", true));
    registry.WriteString("name", "text");
    const TRawValue value = GetRaw(HKEY_CURRENT_USER, std::string(TestKey) + "\\Deeper", "name");
    EXPECT_TRUE(value.exists);
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value.bytes, std::string("text\0", 5));
    // An existing key opens for writing without create too.
    ASSERT_TRUE(registry.OpenKey(TestKey, false));
    registry.WriteString("other", "");
    EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, TestKey, "other").bytes, std::string(1, '\0'));
}

TEST_F(RegistryTest, WriteStringReplacesAValueOfAnyType) {
    SetDword(HKEY_CURRENT_USER, TestKey, "RunAsRunTime", 1);
    ASSERT_TRUE(registry.OpenKey(TestKey, false));
    registry.WriteString("RunAsRunTime", "1");
    const TRawValue value = GetRaw(HKEY_CURRENT_USER, TestKey, "RunAsRunTime");
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value.bytes, std::string("1\0", 2));
}

TEST_F(RegistryTest, WriteWithoutAWritableKeyRaises) {
    EXPECT_TRUE(RaisesStoreError([&] { registry.WriteString("AccessPath", "x"); },
                                 "Failed to set data for 'AccessPath'"));
    SetSz(HKEY_CURRENT_USER, TestKey, "AccessPath", "old");
    ReadOnly();
    EXPECT_TRUE(RaisesStoreError([&] { registry.WriteString("AccessPath", "x"); },
                                 "Failed to set data for 'AccessPath'"));
    EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, TestKey, "AccessPath").bytes, std::string("old\0", 4));
}

TEST_F(RegistryTest, CreateKeyMakesParentsAndRaisesWhenItCannot) {
    EXPECT_TRUE(registry.CreateKey(std::string(TestKey) + "\\A\\B"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, std::string(TestKey) + "\\A\\B"));
    EXPECT_EQ(registry.CurrentKey(), nullptr) << "CreateKey opened the key";

    // Below a volatile key only volatile keys can be made.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(TestRoot) + "\\Volatile").c_str(), 0,
                              nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    const std::string child = std::string(TestRoot) + "\\Volatile\\Child";
    EXPECT_TRUE(
        RaisesStoreError([&] { registry.CreateKey(child); }, "Failed to create key " + child));
    EXPECT_FALSE(registry.OpenKey(child, true));
}

TEST_F(RegistryTest, DeleteValue) {
    SetDword(HKEY_CURRENT_USER, TestKey, "a", 1);
    ASSERT_TRUE(registry.OpenKey(TestKey, false));
    EXPECT_TRUE(registry.DeleteValue("a"));
    EXPECT_FALSE(registry.ValueExists("a"));
    EXPECT_FALSE(registry.DeleteValue("a"));
}

TEST_F(RegistryTest, RootKeySelectsTheTree) {
    EXPECT_EQ(registry.RootKey(), TRootKey::CurrentUser);
    SetSz(HKEY_CURRENT_USER, TestKey, "where", "user");
    registry.SetRootKey(TRootKey::LocalMachine);
    EXPECT_FALSE(registry.OpenKeyReadOnly(TestKey));
    EXPECT_TRUE(registry.OpenKeyReadOnly("Software\\Microsoft\\Windows\\CurrentVersion"));
    registry.SetRootKey(TRootKey::CurrentUser);
    EXPECT_EQ(ReadOnly().ReadString("where"), "user");
}

// A 64-bit test process stands in for the program: KEY_WOW64_32KEY reaches the view
// the 32-bit program sees, KEY_WOW64_64KEY the other one.
TEST_F(RegistryTest, ExtraAccessSelectsTheRegistryView) {
    const char path[] = "Software\\Corvenna\\QuilloraTest";
    DeleteTree(HKEY_LOCAL_MACHINE, path, KEY_WOW64_32KEY);
    DeleteTree(HKEY_LOCAL_MACHINE, path, KEY_WOW64_64KEY);
    {
        auto store32 = RegistryStore(KEY_WOW64_32KEY)();
        store32->SetRootKey(TRootKey::LocalMachine);
        ASSERT_TRUE(store32->OpenKey(path, true));
        store32->WriteString("view", "32");
        EXPECT_TRUE(store32->CreateKey(std::string(path) + "\\Created"));
    }
    EXPECT_EQ(GetRaw(HKEY_LOCAL_MACHINE, path, "view", KEY_WOW64_32KEY).bytes,
              std::string("32\0", 3));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, std::string(path) + "\\Created", KEY_WOW64_32KEY));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, path, KEY_WOW64_64KEY));
    auto store64 = RegistryStore(KEY_WOW64_64KEY)();
    store64->SetRootKey(TRootKey::LocalMachine);
    EXPECT_FALSE(store64->OpenKeyReadOnly(path));
    DeleteTree(HKEY_LOCAL_MACHINE, path, KEY_WOW64_32KEY);
}

} // namespace
