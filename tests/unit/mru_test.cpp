#include "MRUCases.h"
#include "MRUUnit.h"
#include "MemoryStore.h"
#include "StoreErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const TRootKey Root = TRootKey::CurrentUser;
const char* const Key = kTestListKey;

// The in-memory store, which checks that every store object and key is released.
class TMemoryListStore : public TListStore {
  public:
    TListBench Bench() override {
        return TListBench{
            newStore,
            Root,
            Key,
            [this] { registry.DeleteKey(Root, Key); },
            [this](const std::string& name, const std::string& text) {
                registry.SetString(Root, Key, name, text);
            },
            [this](const std::string& name) { registry.SetDWord(Root, Key, name, 1); },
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
    void Add(int maxCount, const std::string& text) {
        AddToMRUList(newStore, Root, Key, maxCount, text);
    }
    std::string State() { return DescribeListKey(newStore, Root, Key); }
    void ExpectAllReleased() const { store.ExpectAllReleased(); }

    TMemoryListStore store;
    TMemoryRegistry& registry = store.registry;
    TKeyStoreFactory& newStore = store.newStore;
};

TEST_F(MRUTest, FirstAddCreatesKeyAndParents) {
    Add(20, "C:\\Data\\orders.mdb");
    EXPECT_TRUE(registry.KeyExists(Root, "Software\\Corvenna\\QuilloraTest"));
    EXPECT_EQ(State(), "a[C:\\Data\\orders.mdb] MRUList[a]");
}

TEST_F(MRUTest, FailedOrderWriteLeavesAnUnlistedEntryThatIsFoundAgain) {
    Seed("a[P] MRUList[a]");
    registry.failWrite = [](const std::string& name) { return name == "MRUList"; };
    EXPECT_TRUE(RaisesStoreError([&] { Add(3, "Q"); }, "Failed to set data for 'MRUList'"));
    EXPECT_EQ(State(), "a[P] b[Q] MRUList[a]");
    ExpectAllReleased();

    registry.failWrite = nullptr;
    Add(3, "q");
    EXPECT_EQ(State(), "a[P] b[Q] MRUList[ba]");
}

TEST_F(MRUTest, KeyThatCannotBeCreatedRaises) {
    registry.failCreate = true;
    EXPECT_TRUE(RaisesStoreError([&] { Add(3, "P"); }, std::string("Failed to create key ") + Key));
    EXPECT_EQ(registry.KeyCount(), 0u);
    ExpectAllReleased();
}

TEST_F(MRUTest, WriteStepWritesNothingWhenTheKeyCannotBeOpened) {
    registry.failCreate = true;
    WriteToMRUList(newStore, Root, Key, "a", "P");
    EXPECT_EQ(State(), "(no key)");
}

TEST_F(MRUTest, FreeLetterIsCutAtZ) {
    for (char c = 'a'; c <= 'z'; ++c)
        registry.SetString(Root, Key, std::string(1, c), "x");
    EXPECT_EQ(GetFreeMRULetter(newStore, Root, Key, 26), NoMoreMRULetters);
    EXPECT_EQ(std::string(NoMoreMRULetters), "NOMORE");
    EXPECT_EQ(GetFreeMRULetter(newStore, Root, Key, 40), "NOMORE");
    registry.SetString(Root, Key, "{", "x"); // the name after z
    EXPECT_EQ(FindInMRUList(newStore, Root, Key, 27, "X"), "a");
    registry.DeleteKey(Root, Key);
    registry.SetString(Root, Key, "{", "y");
    EXPECT_EQ(FindInMRUList(newStore, Root, Key, 27, "Y"), "{");
    EXPECT_EQ(FindInMRUList(newStore, Root, Key, 26, "Y"), "");
}

TEST_F(MRUTest, LargeMaximumUsesLettersUpToZ) {
    for (int i = 0; i < 27; ++i)
        Add(30, "db" + std::to_string(i));
    const TMemoryValues values = registry.Values(Root, Key);
    EXPECT_EQ(values.size(), 27u); // a..z and MRUList
    EXPECT_EQ(values.at("a").data, "db26");
    EXPECT_EQ(values.at("MRUList").data, "azyxwvutsrqponmlkjihgfedcb");
}

TEST(MRUText, RemoveAllOccurrences) {
    static const struct {
        const char* part;
        const char* text;
        const char* result;
    } cases[] = {
        {"a", "banana", "bnn"}, {"", "abc", "abc"},
        {"x", "", ""},          {"ab", "aabb", ""}, // a removal can join a new occurrence
        {" ", " c b ", "cb"},   {"abc", "ab", "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveAllOccurrences(c.part, c.text), c.result) << c.part << " in " << c.text;
}

TEST(MRUText, LastChars) {
    EXPECT_EQ(LastChars("cba", 1), "a");
    EXPECT_EQ(LastChars("cba", 2), "ba");
    EXPECT_EQ(LastChars("cba", 5), "cba");
    EXPECT_EQ(LastChars("", 1), "");
    EXPECT_EQ(LastChars("cba", 0), "");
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
    Add(20, "C:\\orders.mdb");
    TRecordingComboBox box;
    LoadMRUList(newStore, box, Root, Key);
    EXPECT_EQ(box.items, std::vector<std::string>{"C:\\orders.mdb"});
    EXPECT_EQ(box.selected, 0);
    EXPECT_EQ(box.text, "C:\\orders.mdb");
    EXPECT_EQ(box.rows, 1);
}

} // namespace
