// Cases of the recent list that run against every store: the in-memory one and the
// Windows registry. A key is written as one line of text, read through the store
// interface only. The lines and texts here are UTF-8; the store holds them as UTF-16.
//
// The line lists the values a..z, then MRUList: "a[P] b[Q] MRUList[ba]". A value of
// another type than a string reads as "a#". An empty line is an empty key; a key
// that does not exist reads as "(no key)".
#pragma once

#include <functional>
#include <span>
#include <vector>
#include <memory>
#include <stdexcept>
#include <string>

#include "MRUUnit.h"
#include "Store.h"
#include "Unicode.h"

#include <gtest/gtest.h>

inline std::string DescribeListKey(const TKeyStoreFactory& newStore, TRootKey root,
                                   const std::wstring& keyPath) {
    std::unique_ptr<TKeyStore> store = newStore();
    store->SetRootKey(root);
    if (!store->OpenKeyReadOnly(keyPath)) return "(no key)";
    std::string line;
    auto describe = [&](const std::wstring& name) {
        if (!store->ValueExists(name)) return;
        if (!line.empty()) line += ' ';
        try {
            line += Utf8(name) + "[" + Utf8(store->ReadString(name)) + "]";
        } catch (const ERegistryException&) {
            line += Utf8(name) + "#";
        }
    };
    for (wchar_t c = L'a'; c <= L'z'; ++c)
        describe(std::wstring(1, c));
    describe(L"MRUList");
    return line;
}

// Sets the values a line names: name[text] as a string, name# through setOther
// (a value of a non-string type). Texts may hold blanks but no ']'.
inline void
SeedListKey(const std::string& line,
            const std::function<void(const std::wstring&, const std::wstring&)>& setString,
            const std::function<void(const std::wstring&)>& setOther) {
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t end = line.find_first_of("[#", at);
        if (end == std::string::npos) throw std::invalid_argument("bad list line: " + line);
        const std::wstring name = Utf16(line.substr(at, end - at));
        if (line[end] == '#') {
            setOther(name);
            at = end + 1;
            continue;
        }
        std::size_t close = line.find(']', end);
        if (close == std::string::npos) throw std::invalid_argument("bad list line: " + line);
        setString(name, Utf16(line.substr(end + 1, close - end - 1)));
        at = close + 1;
    }
}

// The worked example with a maximum of 3: the text added and the key after it.
struct TListStep {
    const char* add;
    const char* after;
};
inline constexpr TListStep WorkedExample[] = {
    {"P", "a[P] MRUList[a]"},
    {"Q", "a[P] b[Q] MRUList[ba]"},
    {"R", "a[P] b[Q] c[R] MRUList[cba]"},
    // Equal ignoring case: moved to the top, the stored text keeps its case.
    {"p", "a[P] b[Q] c[R] MRUList[acb]"},
    // Full: the oldest (b, last in MRUList) is dropped and its letter reused.
    {"S", "a[P] b[S] c[R] MRUList[bac]"},
};

// One add to a key in a given state. error: the store's error text it ends with, or
// nullptr; after: the key then, with whatever was done before the error.
struct TListAddCase {
    const char* name;
    int maxCount;
    const char* before;
    const char* add;
    const char* after;
    const char* error;
};

inline constexpr TListAddCase CaseFoldingCases[] = {
    {"ascii case folds, first case kept", 20, "a[C:\\Data\\Orders.mdb] b[x] MRUList[ba]",
     "c:\\DATA\\orders.MDB", "a[C:\\Data\\Orders.mdb] b[x] MRUList[ab]", nullptr},
    // "Été.mdb" and "été.mdb".
    {"accented letters differ", 20, "a[\xc3\x89t\xc3\xa9.mdb] MRUList[a]", "\xc3\xa9t\xc3\xa9.mdb",
     "a[\xc3\x89t\xc3\xa9.mdb] b[\xc3\xa9t\xc3\xa9.mdb] MRUList[ba]", nullptr},
    {"no trimming", 20, "a[x.mdb] MRUList[a]", "x.mdb ", "a[x.mdb] b[x.mdb ] MRUList[ba]", nullptr},
    {"empty text is a new entry", 20, "a[x] MRUList[a]", "", "a[x] b[] MRUList[ba]", nullptr},
    {"empty text found again", 20, "a[] b[x] MRUList[ba]", "", "a[] b[x] MRUList[ab]", nullptr},
    {"first match wins", 20, "a[q] b[Q] MRUList[ba]", "Q", "a[q] b[Q] MRUList[ab]", nullptr},
};

inline constexpr TListAddCase OddStateCases[] = {
    {"missing MRUList, new text", 3, "a[P]", "Q", "a[P] b[Q] MRUList[b]", nullptr},
    {"missing MRUList, known text: nothing changes", 3, "a[P]", "p", "a[P]", nullptr},
    {"empty MRUList", 3, "a[P] MRUList[]", "Q", "a[P] b[Q] MRUList[b]", nullptr},
    {"letter without value is reused", 3, "a[P] MRUList[ba]", "Q", "a[P] b[Q] MRUList[bba]",
     nullptr},
    {"moving to the top removes every occurrence", 3, "a[P] b[Q] MRUList[aba]", "p",
     "a[P] b[Q] MRUList[ab]", nullptr},
    {"letter beyond the maximum is never found", 3, "a[P] b[Q] e[S] MRUList[eba]", "s",
     "a[P] b[Q] c[s] e[S] MRUList[ceba]", nullptr},
    {"letter beyond the maximum dropped, then one in range", 3, "a[P] b[Q] c[R] e[X] MRUList[abce]",
     "S", "a[P] b[Q] c[S] MRUList[cab]", nullptr},
    {"blanks kept by a new entry", 3, "a[P] b[Q] MRUList[ ba ]", "R",
     "a[P] b[Q] c[R] MRUList[c ba ]", nullptr},
    {"blanks removed by a move", 3, "a[P] b[Q] MRUList[ b a ]", "p", "a[P] b[Q] MRUList[ab]",
     nullptr},
    {"letter named twice dropped everywhere", 3, "a[P] b[Q] c[R] MRUList[acba]", "S",
     "a[S] b[Q] c[R] MRUList[acb]", nullptr},
};

// Every letter in use and dropping the oldest frees none. Characters at the end of
// MRUList that name no entry are cut (they list nothing) until the normal drop frees
// a letter; when nothing listed is left, the first letter is reused.
inline constexpr TListAddCase FullListCases[] = {
    {"MRUList missing", 3, "a[P] b[Q] c[R]", "S", "a[S] b[Q] c[R] MRUList[a]", nullptr},
    {"MRUList empty", 3, "a[P] b[Q] c[R] MRUList[]", "S", "a[S] b[Q] c[R] MRUList[a]", nullptr},
    {"last letter names no entry", 3, "a[P] b[Q] c[R] MRUList[cbx]", "S",
     "a[P] b[S] c[R] MRUList[bc]", nullptr},
    {"trailing blank", 3, "a[P] b[Q] c[R] MRUList[cba ]", "S", "a[S] b[Q] c[R] MRUList[acb]",
     nullptr},
    {"several dangling letters", 3, "a[P] b[Q] c[R] MRUList[cxbyy]", "S",
     "a[P] b[S] c[R] MRUList[bcx]", nullptr},
    {"nothing listed names an entry", 3, "a[P] b[Q] c[R] MRUList[xy]", "S",
     "a[S] b[Q] c[R] MRUList[a]", nullptr},
};

inline constexpr TListAddCase NonStringCases[] = {
    {"entry read by the search", 3, "a# MRUList[a]", "P", "a# MRUList[a]",
     "Invalid data type for 'a'"},
    {"order read by a move", 3, "a[P] MRUList#", "p", "a[P] MRUList#",
     "Invalid data type for 'MRUList'"},
    // The entry is written before MRUList is read: it stays, unlisted.
    {"order read by a write", 3, "a[P] MRUList#", "Q", "a[P] b[Q] MRUList#",
     "Invalid data type for 'MRUList'"},
    {"order read by a drop", 3, "a[P] b[Q] c[R] MRUList#", "S", "a[P] b[Q] c[R] MRUList#",
     "Invalid data type for 'MRUList'"},
};

// Loading into a box that held one item and the text "stored database" and showed 5
// rows. before: nullptr for no key.
struct TListLoadCase {
    const char* name;
    const char* before;
    std::vector<std::string> items;
    const char* text;
    int rows;
};

inline const TListLoadCase LoadCases[] = {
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

// The key that the recent list's tests use, apart from the program's own.
inline constexpr const wchar_t* kTestListKey = L"Software\\Corvenna\\QuilloraTest\\DBMRU";

// How the cases reach one store.
struct TListBench {
    TKeyStoreFactory newStore;
    TRootKey root;
    std::wstring keyPath;
    std::function<void()> deleteKey;
    std::function<void(const std::wstring& name, const std::wstring& text)> setString;
    std::function<void(const std::wstring& name)> setOther; // a value of a non-string type
    std::function<void()> afterEach;                        // e.g. every store released

    std::string State() const { return DescribeListKey(newStore, root, keyPath); }
    void Seed(const std::string& line) const {
        deleteKey();
        SeedListKey(line, setString, setOther);
    }
};

// A combo box that records what the list does to it.
struct TRecordingComboBox : TMRUComboBox {
    std::vector<std::string> items{"old item"};
    std::string text = "stored database";
    int rows = 5;
    int selected = -1;

    void Clear() override {
        items.clear();
        text.clear();
        selected = -1;
    }
    void AddItem(const std::wstring& item) override { items.push_back(Utf8(item)); }
    void SelectFirst() override {
        selected = 0;
        text = items.at(0);
    }
    void SetDropDownCount(int count) override { rows = count; }
};

inline void RunWorkedExample(const TListBench& bench) {
    bench.deleteKey();
    for (const TListStep& step : WorkedExample) {
        AddToMRUList(bench.newStore, bench.root, bench.keyPath, 3, Utf16(step.add));
        EXPECT_EQ(bench.State(), step.after) << "after adding " << step.add;
    }
    if (bench.afterEach) bench.afterEach();
}

// Twenty entries with the program's maximum of 20, then a 21st: the oldest letter (a)
// is reused, and the list stays at 20 entries and 20 letters. Each entry goes in
// through add; without it, through AddToMRUList with a maximum of 20.
inline void RunTwentyOne(const TListBench& bench,
                         std::function<void(const std::wstring& entry)> add = nullptr) {
    if (!add)
        add = [&](const std::wstring& entry) {
            AddToMRUList(bench.newStore, bench.root, bench.keyPath, 20, entry);
        };
    bench.deleteKey();
    std::string entries, order;
    for (int i = 1; i <= 20; ++i) {
        const char letter = static_cast<char>('a' + i - 1);
        add(L"db" + std::to_wstring(i));
        entries += std::string(1, letter) + "[db" + std::to_string(i) + "] ";
        order.insert(order.begin(), letter);
    }
    EXPECT_EQ(bench.State(), entries + "MRUList[" + order + "]");
    add(L"db21");
    entries.replace(0, entries.find(' '), "a[db21]");
    order = "a" + order.substr(0, 19);
    EXPECT_EQ(bench.State(), entries + "MRUList[" + order + "]");
    if (bench.afterEach) bench.afterEach();
}

inline void RunAddCases(const TListBench& bench, std::span<const TListAddCase> cases) {
    for (const TListAddCase& c : cases) {
        SCOPED_TRACE(c.name);
        bench.Seed(c.before);
        try {
            AddToMRUList(bench.newStore, bench.root, bench.keyPath, c.maxCount, Utf16(c.add));
            EXPECT_EQ(c.error, nullptr) << "no error";
        } catch (const ERegistryException& e) {
            if (c.error)
                EXPECT_STREQ(e.what(), c.error);
            else
                ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(bench.State(), c.after);
        if (bench.afterEach) bench.afterEach();
    }
}

inline void RunLoadCases(const TListBench& bench) {
    for (const TListLoadCase& c : LoadCases) {
        SCOPED_TRACE(c.name);
        if (c.before)
            bench.Seed(c.before);
        else
            bench.deleteKey();
        TRecordingComboBox box;
        LoadMRUList(bench.newStore, box, bench.root, bench.keyPath);
        if (!c.before) {
            EXPECT_EQ(bench.State(), "(no key)") << "loading created the key";
        }
        EXPECT_EQ(box.items, c.items);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.rows, c.rows);
        if (bench.afterEach) bench.afterEach();
    }
}

// A store that the shared suite runs against, made fresh for each test: the in-memory
// one natively, the registry under Wine. A test program instantiates RecentListTest
// with the stores it has and compiles mru_suite.cpp, which holds the suite's tests.
class TListStore {
  public:
    virtual ~TListStore() = default;
    virtual TListBench Bench() = 0;
};

struct TListStoreKind {
    const char* name;
    std::unique_ptr<TListStore> (*make)();
};

class RecentListTest : public ::testing::TestWithParam<TListStoreKind> {
  protected:
    void SetUp() override { store_ = GetParam().make(); }
    TListBench Bench() { return store_->Bench(); }

  private:
    std::unique_ptr<TListStore> store_;
};

inline void PrintTo(const TListStoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

inline std::string StoreName(const ::testing::TestParamInfo<TListStoreKind>& info) {
    return info.param.name;
}
