#include "FakeControls.h"
#include "ListState.h"
#include "MRUUnit.h"
#include "MemoryStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const TRootKey Root = TRootKey::CurrentUser;
const char Key[] = "Software\\Corvenna\\QuilloraTest\\DBMRU";

class MRUTest : public ::testing::Test {
  protected:
    void Seed(const std::string& line) {
        registry.CreateKey(Root, Key);
        SeedListKey(
            line,
            [&](const std::string& name, const std::string& text) {
                registry.SetString(Root, Key, name, text);
            },
            [&](const std::string& name) { registry.SetDWord(Root, Key, name, 1); });
    }
    void Add(int maxCount, const std::string& text) {
        AddToMRUList(newStore, Root, Key, maxCount, text);
    }
    std::string State() { return DescribeListKey(newStore, Root, Key); }
    void ExpectAllReleased() {
        EXPECT_EQ(registry.liveStores, 0);
        EXPECT_EQ(registry.openKeys, 0);
    }

    TMemoryRegistry registry;
    TKeyStoreFactory newStore = MemoryStoreFactory(registry);
};

TEST_F(MRUTest, WorkedExampleWithAMaximumOfThree) {
    for (const TListStep& step : WorkedExample) {
        Add(3, step.add);
        EXPECT_EQ(State(), step.after) << "after adding " << step.add;
    }
    ExpectAllReleased();
}

TEST_F(MRUTest, FirstAddCreatesKeyAndParents) {
    Add(20, "C:\\Data\\orders.mdb");
    EXPECT_TRUE(registry.KeyExists(Root, "Software\\Corvenna\\QuilloraTest"));
    EXPECT_EQ(State(), "a[C:\\Data\\orders.mdb] MRUList[a]");
}

TEST_F(MRUTest, TwentyFirstEntryReusesTheOldestLetter) {
    for (int i = 1; i <= 20; ++i)
        Add(20, "db" + std::to_string(i));
    EXPECT_EQ(registry.Values(Root, Key).at("MRUList").data, "tsrqponmlkjihgfedcba");
    Add(20, "db21");
    const TMemoryValues values = registry.Values(Root, Key);
    EXPECT_EQ(values.size(), 21u); // 20 entries and MRUList
    EXPECT_EQ(values.at("a").data, "db21");
    EXPECT_EQ(values.at("MRUList").data, "atsrqponmlkjihgfedcb");
    EXPECT_EQ(values.count("u"), 0u);
    EXPECT_EQ(values.at("b").data, "db2");
}

TEST_F(MRUTest, EntriesCompareIgnoringOnlyTheCaseOfAToZ) {
    static const struct {
        const char* name;
        const char* before;
        const char* add;
        const char* after;
    } cases[] = {
        {"ascii case folds, first case kept", "a[C:\\Data\\Orders.mdb] b[x] MRUList[ba]",
         "c:\\DATA\\orders.MDB", "a[C:\\Data\\Orders.mdb] b[x] MRUList[ab]"},
        {"accented letters differ", "a[\xc9t\xe9.mdb] MRUList[a]", "\xe9t\xe9.mdb",
         "a[\xc9t\xe9.mdb] b[\xe9t\xe9.mdb] MRUList[ba]"},
        {"no trimming", "a[x.mdb] MRUList[a]", "x.mdb ", "a[x.mdb] b[x.mdb ] MRUList[ba]"},
        {"empty text is a new entry", "a[x] MRUList[a]", "", "a[x] b[] MRUList[ba]"},
        {"empty text found again", "a[] b[x] MRUList[ba]", "", "a[] b[x] MRUList[ab]"},
        {"first match wins", "a[q] b[Q] MRUList[ba]", "Q", "a[q] b[Q] MRUList[ab]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        registry.DeleteKey(Root, Key);
        Seed(c.before);
        Add(20, c.add);
        EXPECT_EQ(State(), c.after);
    }
}

TEST_F(MRUTest, OddStoredStates) {
    static const struct {
        const char* name;
        int maxCount;
        const char* before;
        const char* add;
        const char* after;
    } cases[] = {
        {"missing MRUList, new text", 3, "a[P]", "Q", "a[P] b[Q] MRUList[b]"},
        {"missing MRUList, known text: nothing changes", 3, "a[P]", "p", "a[P]"},
        {"empty MRUList", 3, "a[P] MRUList[]", "Q", "a[P] b[Q] MRUList[b]"},
        {"letter without value is reused", 3, "a[P] MRUList[ba]", "Q", "a[P] b[Q] MRUList[bba]"},
        {"moving to the top removes every occurrence", 3, "a[P] b[Q] MRUList[aba]", "p",
         "a[P] b[Q] MRUList[ab]"},
        {"letter beyond the maximum is never found", 3, "a[P] b[Q] e[S] MRUList[eba]", "s",
         "a[P] b[Q] c[s] e[S] MRUList[ceba]"},
        {"letter beyond the maximum dropped, then one in range", 3,
         "a[P] b[Q] c[R] e[X] MRUList[abce]", "S", "a[P] b[Q] c[S] MRUList[cab]"},
        {"blanks kept by a new entry", 3, "a[P] b[Q] MRUList[ ba ]", "R",
         "a[P] b[Q] c[R] MRUList[c ba ]"},
        {"blanks removed by a move", 3, "a[P] b[Q] MRUList[ b a ]", "p", "a[P] b[Q] MRUList[ab]"},
        {"letter named twice dropped everywhere", 3, "a[P] b[Q] c[R] MRUList[acba]", "S",
         "a[S] b[Q] c[R] MRUList[acb]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        registry.DeleteKey(Root, Key);
        Seed(c.before);
        Add(c.maxCount, c.add);
        EXPECT_EQ(State(), c.after);
        ExpectAllReleased();
    }
}

// Every letter in use and dropping the oldest frees none. Characters at the end of
// MRUList that name no entry are cut (they list nothing) until the normal drop frees
// a letter; when nothing listed is left, the first letter is reused.
TEST_F(MRUTest, FullListWhoseOldestFreesNoLetter) {
    static const struct {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {
        {"MRUList missing", "a[P] b[Q] c[R]", "a[S] b[Q] c[R] MRUList[a]"},
        {"MRUList empty", "a[P] b[Q] c[R] MRUList[]", "a[S] b[Q] c[R] MRUList[a]"},
        {"last letter names no entry", "a[P] b[Q] c[R] MRUList[cbx]", "a[P] b[S] c[R] MRUList[bc]"},
        {"trailing blank", "a[P] b[Q] c[R] MRUList[cba ]", "a[S] b[Q] c[R] MRUList[acb]"},
        {"several dangling letters", "a[P] b[Q] c[R] MRUList[cxbyy]",
         "a[P] b[S] c[R] MRUList[bcx]"},
        {"nothing listed names an entry", "a[P] b[Q] c[R] MRUList[xy]",
         "a[S] b[Q] c[R] MRUList[a]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        registry.DeleteKey(Root, Key);
        Seed(c.before);
        Add(3, "S");
        EXPECT_EQ(State(), c.after);
        ExpectAllReleased();
    }
}

TEST_F(MRUTest, NonStringValuesRaiseAndLeaveWhatWasDone) {
    static const struct {
        const char* name;
        const char* before;
        const char* add;
        const char* error;
        const char* after;
    } cases[] = {
        {"entry read by the search", "a# MRUList[a]", "P", "Invalid data type for 'a'",
         "a# MRUList[a]"},
        {"order read by a move", "a[P] MRUList#", "p", "Invalid data type for 'MRUList'",
         "a[P] MRUList#"},
        // The entry is written before MRUList is read: it stays, unlisted.
        {"order read by a write", "a[P] MRUList#", "Q", "Invalid data type for 'MRUList'",
         "a[P] b[Q] MRUList#"},
        {"order read by a drop", "a[P] b[Q] c[R] MRUList#", "S", "Invalid data type for 'MRUList'",
         "a[P] b[Q] c[R] MRUList#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        registry.DeleteKey(Root, Key);
        Seed(c.before);
        try {
            Add(3, c.add);
            ADD_FAILURE() << "no error";
        } catch (const ERegistryException& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_EQ(State(), c.after);
        ExpectAllReleased();
    }
}

TEST_F(MRUTest, FailedOrderWriteLeavesAnUnlistedEntryThatIsFoundAgain) {
    Seed("a[P] MRUList[a]");
    registry.failWrite = [](const std::string& name) { return name == "MRUList"; };
    try {
        Add(3, "Q");
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'MRUList'");
    }
    EXPECT_EQ(State(), "a[P] b[Q] MRUList[a]");
    ExpectAllReleased();

    registry.failWrite = nullptr;
    Add(3, "q");
    EXPECT_EQ(State(), "a[P] b[Q] MRUList[ba]");
}

TEST_F(MRUTest, KeyThatCannotBeCreatedRaises) {
    registry.failCreate = true;
    try {
        Add(3, "P");
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.what(), std::string("Failed to create key ") + Key);
    }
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

class LoadMRUTest : public MRUTest {
  protected:
    void SetUp() override {
        box.items = {"old item"};
        box.text = "stored database";
        box.dropDownCount = 5;
    }
    TFakeComboBox box;
};

TEST_F(LoadMRUTest, FillsTheBoxFromTheList) {
    static const struct {
        const char* name;
        const char* stored; // nullptr: no key
        std::vector<std::string> items;
        const char* text;
        int rows;
    } cases[] = {
        {"no key: untouched", nullptr, {"old item"}, "stored database", 5},
        {"no MRUList: untouched", "a[P]", {"old item"}, "stored database", 5},
        {"empty MRUList: emptied", "a[P] MRUList[]", {}, "", 5},
        {"newest first", "a[P] b[Q] c[R] MRUList[bca]", {"Q", "R", "P"}, "Q", 3},
        {"8 items, 8 rows",
         "a[1] b[2] c[3] d[4] e[5] f[6] g[7] h[8] MRUList[abcdefgh]",
         {"1", "2", "3", "4", "5", "6", "7", "8"},
         "1",
         8},
        {"9 items, 20 rows",
         "a[1] b[2] c[3] d[4] e[5] f[6] g[7] h[8] i[9] MRUList[abcdefghi]",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
         "1",
         20},
        {"letter twice, listed twice", "a[P] b[Q] MRUList[aba]", {"P", "Q", "P"}, "P", 3},
        {"letter without value: empty item", "a[P] MRUList[ba]", {"", "P"}, "", 2},
        {"blanks are items", "a[P] MRUList[ a ]", {"", "P", ""}, "", 3},
        {"empty entry", "a[] MRUList[a]", {""}, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        registry.DeleteKey(Root, Key);
        if (c.stored) Seed(c.stored);
        LoadMRUList(newStore, box, Root, Key);
        if (!c.stored) {
            EXPECT_FALSE(registry.KeyExists(Root, Key)) << "loading created the key";
        }
        EXPECT_EQ(box.items, c.items);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.dropDownCount, c.rows);
        ExpectAllReleased();
    }
}

TEST_F(LoadMRUTest, ErrorKeepsTheItemsAlreadyAdded) {
    Seed("a[P] b# c[R] MRUList[abc]");
    try {
        LoadMRUList(newStore, box, Root, Key);
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Invalid data type for 'b'");
    }
    EXPECT_EQ(box.items, std::vector<std::string>{"P"});
    ExpectAllReleased();
}

TEST_F(LoadMRUTest, FirstAddThenLoadShowsOneSelectedItem) {
    Add(20, "C:\\orders.mdb");
    LoadMRUList(newStore, box, Root, Key);
    EXPECT_EQ(box.items, std::vector<std::string>{"C:\\orders.mdb"});
    EXPECT_EQ(box.selected, 0);
    EXPECT_EQ(box.text, "C:\\orders.mdb");
    EXPECT_EQ(box.dropDownCount, 1);
}

} // namespace
