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
const wchar_t* const Key = kTestListKey;
const wchar_t* const Texts[] = {L"P", L"p", L"Q", L"q", L"R",      L"S",
                                L"s", L"T", L"",  L" ", L"\u00e9", L"\u00c9"};

bool SameText(const std::wstring& a, const std::wstring& b) {
    auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](wchar_t x, wchar_t y) { return fold(x) == fold(y); });
}

// The list's meaning: texts newest first, at most maxCount of them.
void ModelAdd(std::vector<std::wstring>& model, int maxCount, const std::wstring& text) {
    auto it = std::find_if(model.begin(), model.end(),
                           [&](const std::wstring& t) { return SameText(t, text); });
    std::wstring stored = it == model.end() ? text : *it;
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
    const std::wstring order = values.count(L"MRUList") ? values.at(L"MRUList").data : L"";
    std::set<wchar_t> listed(order.begin(), order.end());
    EXPECT_EQ(listed.size(), order.size()) << "a letter listed twice: " << Utf8(order);
    for (const auto& [name, value] : values) {
        if (name == L"MRUList") continue;
        ASSERT_EQ(name.size(), 1u);
        EXPECT_LT(name[0] - L'a', maxCount) << Utf8(name);
        EXPECT_TRUE(listed.count(name[0])) << Utf8(name) << " not listed in " << Utf8(order);
    }
    for (wchar_t c : listed)
        EXPECT_TRUE(values.count(std::wstring(1, c)))
            << Utf8(std::wstring(1, c)) << " has no value";
    EXPECT_LE(static_cast<int>(values.size()) - 1, maxCount);
}

TEST(MRUFuzz, AddsFromAnEmptyListKeepTheInvariantsAndMatchTheModel) {
    std::mt19937 random(4242);
    for (int round = 0; round < 150; ++round) {
        TMemoryRegistry registry;
        int calls = 0;
        const TKeyStoreFactory newStore = BoundedFactory(registry, calls);
        const int maxCount = 1 + static_cast<int>(random() % 6);
        std::vector<std::wstring> model;
        for (int step = 0; step < 25; ++step) {
            const std::wstring text = Texts[random() % std::size(Texts)];
            calls = 0;
            AddToMRUList(newStore, Root, Key, maxCount, text);
            ModelAdd(model, maxCount, text);
            ExpectValidList(registry.Values(Root, Key), maxCount);
            TRecordingComboBox box;
            LoadMRUList(newStore, box, Root, Key);
            std::vector<std::string> expected;
            for (const std::wstring& t : model)
                expected.push_back(Utf8(t));
            ASSERT_EQ(box.items, expected) << "round " << round << " step " << step;
        }
    }
}

TEST(MRUFuzz, AddsFromHandMadeStatesEndAndListTheText) {
    std::mt19937 random(777);
    const std::wstring orderChars = L"abcdefgxy ";
    for (int round = 0; round < 400; ++round) {
        TMemoryRegistry registry;
        registry.CreateKey(Root, Key);
        for (wchar_t c = L'a'; c <= L'g'; ++c)
            if (random() % 3 != 0)
                registry.SetString(Root, Key, std::wstring(1, c),
                                   Texts[random() % std::size(Texts)]);
        if (random() % 4 != 0) {
            std::wstring order;
            for (auto n = random() % 9; n > 0; --n)
                order += orderChars[random() % orderChars.size()];
            registry.SetString(Root, Key, L"MRUList", order);
        }
        int calls = 0;
        const TKeyStoreFactory newStore = BoundedFactory(registry, calls);
        const int maxCount = 1 + static_cast<int>(random() % 5);
        for (int step = 0; step < 8; ++step) {
            const std::wstring text = Texts[random() % std::size(Texts)];
            const TMemoryValues before = registry.Values(Root, Key);
            calls = 0;
            AddToMRUList(newStore, Root, Key, maxCount, text);
            const TMemoryValues after = registry.Values(Root, Key);
            const std::wstring letter = FindInMRUList(newStore, Root, Key, maxCount, text);
            ASSERT_FALSE(letter.empty()) << "round " << round << ": the text is not stored";
            if (after.count(L"MRUList")) {
                EXPECT_EQ(after.at(L"MRUList").data.substr(0, 1), letter) << "round " << round;
            }
            // Only listed entries are dropped.
            const std::wstring oldOrder =
                before.count(L"MRUList") ? before.at(L"MRUList").data : L"";
            for (const auto& [name, value] : before) {
                if (!after.count(name)) {
                    EXPECT_NE(oldOrder.find(name), std::wstring::npos)
                        << "round " << round << ": unlisted " << Utf8(name) << " dropped";
                }
            }
            EXPECT_EQ(registry.liveStores, 0);
        }
    }
}

} // namespace
