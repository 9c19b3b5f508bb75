#include "MRUCases.h"
#include "MRUUnit.h"
#include "MemoryStore.h"
#include "StoreErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const TRootKey Root = TRootKey::CurrentUser;
const wchar_t* const Key = kTestListKey;

// The in-memory store, which checks that every store object and key is released.
class TMemoryListStore : public TListStore {
  public:
    TListBench Bench() override {
        return TListBench{
            newStore,
            Root,
            Key,
            [this] { registry.DeleteKey(Root, Key); },
            [this](const std::wstring& name, const std::wstring& text) {
                registry.SetString(Root, Key, name, text);
            },
            [this](const std::wstring& name) { registry.SetDWord(Root, Key, name, 1); },
            [this] { ExpectAllReleased(); }};
    }
    void ExpectAllReleased() const {
        EXPECT_EQ(registry.liveStores, 0);
        EXPECT_EQ(registry.openKeys, 0);
    }
    TMemoryRegistry registry;
    TKeyStoreFactory newStore = MemoryStoreFactory(registry);
};

INSTANTIATE_TEST_SUITE_P(Stores, RecentListTest,
                         ::testing::Values(TListStoreKind{
                             "Memory",
                             [] { return std::unique_ptr<TListStore>(new TMemoryListStore); }}),
                         StoreName);

class MRUTest : public ::testing::Test {
  protected:
    void Seed(const std::string& line) { store.Bench().Seed(line); }
    void Add(int maxCount, const std::wstring& text) {
        AddToMRUList(newStore, Root, Key, maxCount, text);
    }
    std::string State() { return DescribeListKey(newStore, Root, Key); }
    void ExpectAllReleased() const { store.ExpectAllReleased(); }

    TMemoryListStore store;
    TMemoryRegistry& registry = store.registry;
    TKeyStoreFactory& newStore = store.newStore;
};

TEST_F(MRUTest, FirstAddCreatesKeyAndParents) {
    Add(20, L"C:\\Data\\orders.mdb");
    EXPECT_TRUE(registry.KeyExists(Root, L"Software\\Corvenna\\QuilloraTest"));
    EXPECT_EQ(State(), "a[C:\\Data\\orders.mdb] MRUList[a]");
}

TEST_F(MRUTest, FailedOrderWriteLeavesAnUnlistedEntryThatIsFoundAgain) {
    Seed("a[P] MRUList[a]");
    registry.failWrite = [](const std::wstring& name) { return name == L"MRUList"; };
    EXPECT_TRUE(RaisesStoreError([&] { Add(3, L"Q"); }, "Failed to set data for 'MRUList'"));
    EXPECT_EQ(State(), "a[P] b[Q] MRUList[a]");
    ExpectAllReleased();

    registry.failWrite = nullptr;
    Add(3, L"q");
    EXPECT_EQ(State(), "a[P] b[Q] MRUList[ba]");
}

TEST_F(MRUTest, KeyThatCannotBeCreatedRaises) {
    registry.failCreate = true;
    EXPECT_TRUE(RaisesStoreError([&] { Add(3, L"P"); }, "Failed to create key " + Utf8(Key)));
    EXPECT_EQ(registry.KeyCount(), 0u);
    ExpectAllReleased();
}

TEST_F(MRUTest, WriteStepWritesNothingWhenTheKeyCannotBeOpened) {
    registry.failCreate = true;
    WriteToMRUList(newStore, Root, Key, L"a", L"P");
    EXPECT_EQ(State(), "(no key)");
}

TEST_F(MRUTest, FreeLetterIsCutAtZ) {
    for (wchar_t c = L'a'; c <= L'z'; ++c)
        registry.SetString(Root, Key, std::wstring(1, c), L"x");
    EXPECT_EQ(GetFreeMRULetter(newStore, Root, Key, 26), NoMoreMRULetters);
    EXPECT_EQ(std::wstring(NoMoreMRULetters), L"NOMORE");
    EXPECT_EQ(GetFreeMRULetter(newStore, Root, Key, 40), L"NOMORE");
    registry.SetString(Root, Key, L"{", L"x"); // the name after z
    EXPECT_EQ(FindInMRUList(newStore, Root, Key, 27, L"X"), L"a");
    registry.DeleteKey(Root, Key);
    registry.SetString(Root, Key, L"{", L"y");
    EXPECT_EQ(FindInMRUList(newStore, Root, Key, 27, L"Y"), L"{");
    EXPECT_EQ(FindInMRUList(newStore, Root, Key, 26, L"Y"), L"");
}

TEST_F(MRUTest, LargeMaximumUsesLettersUpToZ) {
    for (int i = 0; i < 27; ++i)
        Add(30, L"db" + std::to_wstring(i));
    const TMemoryValues values = registry.Values(Root, Key);
    EXPECT_EQ(values.size(), 27u); // a..z and MRUList
    EXPECT_EQ(values.at(L"a").data, L"db26");
    EXPECT_EQ(values.at(L"MRUList").data, L"azyxwvutsrqponmlkjihgfedcb");
}

TEST(MRUText, RemoveAllOccurrences) {
    static const struct {
        const wchar_t* part;
        const wchar_t* text;
        const wchar_t* result;
    } cases[] = {
        {L"a", L"banana", L"bnn"}, {L"", L"abc", L"abc"},
        {L"x", L"", L""},          {L"ab", L"aabb", L""}, // a removal can join a new occurrence
        {L" ", L" c b ", L"cb"},   {L"abc", L"ab", L"ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveAllOccurrences(c.part, c.text), c.result)
            << Utf8(c.part) << " in " << Utf8(c.text);
}

TEST(MRUText, LastChars) {
    EXPECT_EQ(LastChars(L"cba", 1), L"a");
    EXPECT_EQ(LastChars(L"cba", 2), L"ba");
    EXPECT_EQ(LastChars(L"cba", 5), L"cba");
    EXPECT_EQ(LastChars(L"", 1), L"");
    EXPECT_EQ(LastChars(L"cba", 0), L"");
}

TEST_F(MRUTest, LoadErrorKeepsTheItemsAlreadyAdded) {
    Seed("a[P] b# c[R] MRUList[abc]");
    TRecordingComboBox box;
    EXPECT_TRUE(RaisesStoreError([&] { LoadMRUList(newStore, box, Root, Key); },
                                 "Invalid data type for 'b'"));
    EXPECT_EQ(box.items, std::vector<std::string>{"P"});
    ExpectAllReleased();
}

TEST_F(MRUTest, LoadFirstAddThenLoadShowsOneSelectedItem) {
    Add(20, L"C:\\orders.mdb");
    TRecordingComboBox box;
    LoadMRUList(newStore, box, Root, Key);
    EXPECT_EQ(box.items, std::vector<std::string>{"C:\\orders.mdb"});
    EXPECT_EQ(box.selected, 0);
    EXPECT_EQ(box.text, "C:\\orders.mdb");
    EXPECT_EQ(box.rows, 1);
}

} // namespace
