#include "MRUUnit.h"

#include "StrMan.h"

#include <algorithm>
#include <memory>

const char NoMoreMRULetters[] = "NOMORE";

namespace {

const char OrderValue[] = "MRUList";
const int AlphabetLength = 26;

// One step's store object: root selected; the key is closed and the object released
// on every path, errors included.
class TStepStore {
  public:
    TStepStore(const TKeyStoreFactory& newStore, TRootKey root) : store_(newStore()) {
        store_->SetRootKey(root);
    }
    ~TStepStore() { store_->CloseKey(); }
    TStepStore(const TStepStore&) = delete;
    TStepStore& operator=(const TStepStore&) = delete;
    TKeyStore* operator->() const { return store_.get(); }

  private:
    std::unique_ptr<TKeyStore> store_;
};

// The value name of the entry at position index, counting from "a".
std::string Letter(int index) {
    return std::string(1, static_cast<char>('a' + index));
}

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal ignoring the case of A-Z; every other byte must match.
bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldAscii(x) == FoldAscii(y);
           });
}

// Without bytes 0..32 at either end.
std::string Trim(const std::string& text) {
    return TStringManager().TrimString(text, false);
}

// Left open by the list's rules: every letter is in use and dropping the oldest
// entry frees none, because "MRUList" is missing or empty or ends with a character
// that names no entry. Such characters list nothing, so they are cut from the end of
// "MRUList" (no entry is lost) until it ends with a letter that names an entry, which
// the normal drop then frees. Reports false when nothing listed is left to drop.
bool MakeOldestDroppable(const TKeyStoreFactory& newStore, TRootKey root,
                         const std::string& keyPath) {
    TStepStore store(newStore, root);
    store->OpenKey(keyPath, true);
    if (!store->ValueExists(OrderValue)) return false;
    const std::string stored = store->ReadString(OrderValue);
    std::string order = stored;
    while (!order.empty() && !store->ValueExists(LastChars(order, 1)))
        order = RemoveAllOccurrences(LastChars(order, 1), order);
    if (order != stored) store->WriteString(OrderValue, order);
    return !order.empty();
}

} // namespace

std::string RemoveAllOccurrences(const std::string& part, const std::string& text) {
    std::string result = text;
    if (part.empty()) return result;
    for (std::size_t at = result.find(part); at != std::string::npos; at = result.find(part))
        result.erase(at, part.size());
    return result;
}

std::string LastChars(const std::string& text, std::size_t n) {
    return n >= text.size() ? text : text.substr(text.size() - n);
}

std::string FindInMRUList(const TKeyStoreFactory& newStore, TRootKey root,
                          const std::string& keyPath, int maxCount, const std::string& entry) {
    TStepStore store(newStore, root);
    if (!store->OpenKeyReadOnly(keyPath)) return {};
    // Not cut at z: past it the names are other characters, which no add writes.
    for (int i = 0; i < maxCount && 'a' + i <= 0xFF; ++i) {
        const std::string letter = Letter(i);
        if (store->ValueExists(letter) && SameText(store->ReadString(letter), entry)) return letter;
    }
    return {};
}

void MoveToTopOfMRUList(const TKeyStoreFactory& newStore, TRootKey root, const std::string& keyPath,
                        const std::string& letter) {
    TStepStore store(newStore, root);
    store->OpenKey(keyPath, true);
    if (!store->ValueExists(OrderValue)) return;
    const std::string rest =
        Trim(RemoveAllOccurrences(letter, Trim(store->ReadString(OrderValue))));
    store->WriteString(OrderValue, letter + rest);
}

std::string GetFreeMRULetter(const TKeyStoreFactory& newStore, TRootKey root,
                             const std::string& keyPath, int maxCount) {
    TStepStore store(newStore, root);
    if (!store->OpenKeyReadOnly(keyPath)) {
        store->CreateKey(keyPath);
        store->OpenKeyReadOnly(keyPath);
    }
    for (int i = 0; i < std::min(maxCount, AlphabetLength); ++i)
        if (!store->ValueExists(Letter(i))) return Letter(i);
    return NoMoreMRULetters;
}

void RemoveOldestFromMRUList(const TKeyStoreFactory& newStore, TRootKey root,
                             const std::string& keyPath) {
    TStepStore store(newStore, root);
    store->OpenKey(keyPath, true);
    if (!store->ValueExists(OrderValue)) return;
    const std::string order = store->ReadString(OrderValue);
    const std::string oldest = LastChars(order, 1);
    // An empty order names nothing (an empty name would be the key's default value).
    if (oldest.empty() || !store->ValueExists(oldest)) return;
    store->DeleteValue(oldest);
    store->WriteString(OrderValue, RemoveAllOccurrences(oldest, order));
}

void WriteToMRUList(const TKeyStoreFactory& newStore, TRootKey root, const std::string& keyPath,
                    const std::string& letter, const std::string& entry) {
    TStepStore store(newStore, root);
    if (!store->OpenKey(keyPath, true)) return;
    store->WriteString(letter, entry);
    const std::string order =
        store->ValueExists(OrderValue) ? letter + store->ReadString(OrderValue) : letter;
    store->WriteString(OrderValue, order);
}

void AddToMRUList(const TKeyStoreFactory& newStore, TRootKey root, const std::string& keyPath,
                  int maxCount, const std::string& entry) {
    const std::string found = FindInMRUList(newStore, root, keyPath, maxCount, entry);
    if (!found.empty()) {
        MoveToTopOfMRUList(newStore, root, keyPath, found);
        return;
    }
    const int letters = std::clamp(maxCount, 1, AlphabetLength);
    std::string letter = GetFreeMRULetter(newStore, root, keyPath, letters);
    while (letter == NoMoreMRULetters) {
        if (!MakeOldestDroppable(newStore, root, keyPath)) {
            // Every letter holds an entry and none is listed: reuse the first letter,
            // dropping that one unlisted entry.
            letter = Letter(0);
            break;
        }
        RemoveOldestFromMRUList(newStore, root, keyPath);
        letter = GetFreeMRULetter(newStore, root, keyPath, letters);
    }
    WriteToMRUList(newStore, root, keyPath, letter, entry);
}

void LoadMRUList(const TKeyStoreFactory& newStore, TMRUComboBox& box, TRootKey root,
                 const std::string& keyPath) {
    TStepStore store(newStore, root);
    if (!store->OpenKeyReadOnly(keyPath) || !store->ValueExists(OrderValue)) return;
    box.Clear();
    const std::string order = store->ReadString(OrderValue);
    for (char letter : order)
        box.AddItem(store->ReadString(std::string(1, letter)));
    if (order.empty()) return;
    box.SelectFirst();
    const int items = static_cast<int>(order.size());
    box.SetDropDownCount(items > 8 ? 20 : items);
}
