// The recent list's shared cases against the prefix's registry.
#include "MRUCases.h"
#include "RawRegistry.h"
#include "Registry.h"

#include <gtest/gtest.h>

namespace {

const char TestRoot[] = "Software\\Corvenna\\QuilloraTest";
const wchar_t* const Key = kTestListKey;

// The prefix's registry, from a deleted test key to a deleted test key.
class TRegistryListStore : public TListStore {
  public:
    TRegistryListStore() { DeleteTree(HKEY_CURRENT_USER, TestRoot); }
    ~TRegistryListStore() override { DeleteTree(HKEY_CURRENT_USER, TestRoot); }
    TListBench Bench() override {
        return TListBench{
            RegistryStore(),
            TRootKey::CurrentUser,
            Key,
            [] { DeleteTree(HKEY_CURRENT_USER, Key); },
            [](const std::wstring& name, const std::wstring& text) {
                SetWideSz(HKEY_CURRENT_USER, Key, name, text);
            },
            [](const std::wstring& name) { SetDword(HKEY_CURRENT_USER, Key, name, 1); },
            nullptr};
    }
};

INSTANTIATE_TEST_SUITE_P(Stores, RecentListTest,
                         ::testing::Values(TListStoreKind{
                             "Registry",
                             [] { return std::unique_ptr<TListStore>(new TRegistryListStore); }}),
                         StoreName);

class MRURegistryTest : public ::testing::Test {
  protected:
    TRegistryListStore store_;
};

TEST_F(MRURegistryTest, PathsInAnyScriptFoldOnlyTheCaseOfAToZ) {
    const std::wstring greek =
        L"C:\\\u0394\u03b5\u03b4\u03bf\u03bc\u03ad\u03bd\u03b1\\\u30c7\u30fc\u30bf.mdb";
    const std::wstring cafe = L"C:\\caf\u00e9.mdb";
    static const struct {
        const char* what;
        const wchar_t* added;
        const char* order; // MRUList afterwards; a new entry takes the letter c
    } cases[] = {
        {"A-Z folded",
         L"c:\\\u0394\u03b5\u03b4\u03bf\u03bc\u03ad\u03bd\u03b1\\\u30c7\u30fc\u30bf.MDB", "ab"},
        {"Greek letters not folded",
         L"C:\\\u0394\u0395\u0394\u039f\u039c\u0388\u039d\u0391\\\u30c7\u30fc\u30bf.mdb", "cba"},
        {"A-Z folded beside an accented letter", L"C:\\CAF\u00e9.MDB", "ba"},
        {"accented letter not folded", L"C:\\CAF\u00c9.mdb", "cba"},
        {"equal", L"C:\\caf\u00e9.mdb", "ba"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteTree(HKEY_CURRENT_USER, Key);
        SetWideSz(HKEY_CURRENT_USER, Key, L"a", greek);
        SetWideSz(HKEY_CURRENT_USER, Key, L"b", cafe);
        SetWideSz(HKEY_CURRENT_USER, Key, L"MRUList", L"ba");
        AddToMRUList(RegistryStore(), TRootKey::CurrentUser, Key, 20, c.added);
        EXPECT_EQ(GetWide(HKEY_CURRENT_USER, Key, L"MRUList").text, Utf16Of(c.order));
        // Found entries keep their own text; a new one is stored as added, in UTF-16.
        EXPECT_EQ(GetWide(HKEY_CURRENT_USER, Key, L"a").text, greek);
        EXPECT_EQ(GetWide(HKEY_CURRENT_USER, Key, L"b").text, cafe);
        TWideValue added = GetWide(HKEY_CURRENT_USER, Key, L"c");
        EXPECT_EQ(added.exists, c.order[0] == 'c');
        if (added.exists) {
            EXPECT_EQ(added.text, c.added);
            EXPECT_EQ(added.type, static_cast<DWORD>(REG_SZ));
        }
    }
}

TEST_F(MRURegistryTest, FirstAddCreatesTheKeyWithItsParents) {
    AddToMRUList(RegistryStore(), TRootKey::CurrentUser, Key, 20, L"C:\\orders.mdb");
    EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, Key, "a").bytes,
              WideBytes(std::wstring(L"C:\\orders.mdb\0", 14)));
    EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, Key, "MRUList").type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, Key, "MRUList").bytes, WideBytes(std::wstring(L"a\0", 2)));
}

} // namespace
