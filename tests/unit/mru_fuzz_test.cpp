// Random add sequences, from an empty list and from hand-made stored states: every
// add ends, and from valid states the list behaves like a plain most-recent list.
#include "MRUCases.h"
#include "MRUUnit.h"
#include "MemoryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const TRootKey Root = TRootKey::CurrentUser;
const char* const Key = kTestListKey;
const char* const Texts[] = {"P", "p", "Q", "q", "R", "S", "s", "T", "", " ", "\xe9", "\xc9"};

bool SameText(const std::string& a, const std::string& b) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return fold(x) == fold(y); });
}

// The list's meaning: texts newest first, at most maxCount of them.
void ModelAdd(std::vector<std::string>& model, int maxCount, const std::string& text) {
    auto it = std::find_if(model.begin(), model.end(),
                           [&](const std::string& t) { return SameText(t, text); });
    std::string stored = it == model.end() ? text : *it;
    if (it != model.end()) model.erase(it);
    model.insert(model.begin(), stored);
    if (static_cast<int>(model.size()) > maxCount) model.pop_back();
}

// A factory that fails the test instead of looping for ever.
TKeyStoreFactory BoundedFactory(TMemoryRegistry& registry, int& calls) {
    return [&registry, &calls]() -> std::unique_ptr<TKeyStore> {
        if (++calls > 10000) throw std::runtime_error("the add does not end");
        return std::make_unique<TMemoryStore>(registry);
    };
}

void ExpectValidList(const TMemoryValues& values, int maxCount) {
    const std::string order = values.count("MRUList") ? values.at("MRUList").data : "";
    std::set<char> listed(order.begin(), order.end());
    EXPECT_EQ(listed.size(), order.size()) << "a letter listed twice: " << order;
    for (const auto& [name, value] : values) {
        if (name == "MRUList") continue;
        ASSERT_EQ(name.size(), 1u);
        EXPECT_LT(name[0] - 'a', maxCount) << name;
        EXPECT_TRUE(listed.count(name[0])) << name << " not listed in " << order;
    }
    for (char c : listed)
        EXPECT_TRUE(values.count(std::string(1, c))) << c << " has no value";
    EXPECT_LE(static_cast<int>(values.size()) - 1, maxCount);
}

TEST(MRUFuzz, AddsFromAnEmptyListKeepTheInvariantsAndMatchTheModel) {
    std::mt19937 random(4242);
    for (int round = 0; round < 150; ++round) {
        TMemoryRegistry registry;
        int calls = 0;
        const TKeyStoreFactory newStore = BoundedFactory(registry, calls);
        const int maxCount = 1 + static_cast<int>(random() % 6);
        std::vector<std::string> model;
        for (int step = 0; step < 25; ++step) {
            const std::string text = Texts[random() % std::size(Texts)];
            calls = 0;
            AddToMRUList(newStore, Root, Key, maxCount, text);
            ModelAdd(model, maxCount, text);
            ExpectValidList(registry.Values(Root, Key), maxCount);
            TRecordingComboBox box;
            LoadMRUList(newStore, box, Root, Key);
            ASSERT_EQ(box.items, model) << "round " << round << " step " << step;
        }
    }
}

TEST(MRUFuzz, AddsFromHandMadeStatesEndAndListTheText) {
    std::mt19937 random(777);
    const std::string orderChars = "abcdefgxy ";
    for (int round = 0; round < 400; ++round) {
        TMemoryRegistry registry;
        registry.CreateKey(Root, Key);
        for (char c = 'a'; c <= 'g'; ++c)
            if (random() % 3 != 0)
                registry.SetString(Root, Key, std::string(1, c),
                                   Texts[random() % std::size(Texts)]);
        if (random() % 4 != 0) {
            std::string order;
            for (auto n = random() % 9; n > 0; --n)
                order += orderChars[random() % orderChars.size()];
            registry.SetString(Root, Key, "MRUList", order);
        }
        int calls = 0;
        const TKeyStoreFactory newStore = BoundedFactory(registry, calls);
        const int maxCount = 1 + static_cast<int>(random() % 5);
        for (int step = 0; step < 8; ++step) {
            const std::string text = Texts[random() % std::size(Texts)];
            const TMemoryValues before = registry.Values(Root, Key);
            calls = 0;
            AddToMRUList(newStore, Root, Key, maxCount, text);
            const TMemoryValues after = registry.Values(Root, Key);
            const std::string letter = FindInMRUList(newStore, Root, Key, maxCount, text);
            ASSERT_FALSE(letter.empty()) << "round " << round << ": the text is not stored";
            if (after.count("MRUList")) {
                EXPECT_EQ(after.at("MRUList").data.substr(0, 1), letter) << "round " << round;
            }
            // Only listed entries are dropped.
            const std::string oldOrder = before.count("MRUList") ? before.at("MRUList").data : "";
            for (const auto& [name, value] : before) {
                if (!after.count(name)) {
                    EXPECT_NE(oldOrder.find(name), std::string::npos)
                        << "round " << round << ": unlisted " << name << " dropped";
                }
            }
            EXPECT_EQ(registry.liveStores, 0);
        }
    }
}

} // namespace
