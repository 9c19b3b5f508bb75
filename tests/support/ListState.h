// The recent list's key as one line of text, read and written through the store
// interface only, so that the same cases run against every store.
//
// The line lists the values a..z, then MRUList: "a[P] b[Q] MRUList[ba]". A value of
// another type than a string reads as "a#". An empty line is an empty key; a key
// that does not exist reads as "(no key)".
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Store.h"

inline std::string DescribeListKey(const TKeyStoreFactory& newStore, TRootKey root,
                                   const std::string& keyPath) {
    std::unique_ptr<TKeyStore> store = newStore();
    store->SetRootKey(root);
    if (!store->OpenKeyReadOnly(keyPath)) return "(no key)";
    std::string line;
    auto describe = [&](const std::string& name) {
        if (!store->ValueExists(name)) return;
        if (!line.empty()) line += ' ';
        try {
            line += name + "[" + store->ReadString(name) + "]";
        } catch (const ERegistryException&) {
            line += name + "#";
        }
    };
    for (char c = 'a'; c <= 'z'; ++c)
        describe(std::string(1, c));
    describe("MRUList");
    return line;
}

// Sets the values a line names: name[text] as a string, name# through setOther
// (a value of a non-string type). Texts may hold blanks but no ']'.
inline void
SeedListKey(const std::string& line,
            const std::function<void(const std::string&, const std::string&)>& setString,
            const std::function<void(const std::string&)>& setOther) {
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t end = line.find_first_of("[#", at);
        if (end == std::string::npos) throw std::invalid_argument("bad list line: " + line);
        const std::string name = line.substr(at, end - at);
        if (line[end] == '#') {
            setOther(name);
            at = end + 1;
            continue;
        }
        std::size_t close = line.find(']', end);
        if (close == std::string::npos) throw std::invalid_argument("bad list line: " + line);
        setString(name, line.substr(end + 1, close - end - 1));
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
