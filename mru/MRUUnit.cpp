#include "MRUUnit.h"

#include "StrMan.h"

#include <algorithm>
#include <memory>

const wchar_t NoMoreMRULetters[] = L"NOMORE";

namespace {

const wchar_t OrderValue[] = L"MRUList";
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
std::wstring Letter(int index) {
    return std::wstring(1, static_cast<wchar_t>(L'a' + index));
}

wchar_t FoldAscii(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// Left open by the list's rules: every letter is in use and dropping the oldest
// entry frees none, because "MRUList" is missing or empty or ends with a character
// that names no entry. Such characters list nothing, so they are cut from the end of
// "MRUList" (no entry is lost) until it ends with a letter that names an entry, which
// the normal drop then frees. Reports false when nothing listed is left to drop.
bool MakeOldestDroppable(const TKeyStoreFactory& newStore, TRootKey root,
                         const std::wstring& keyPath) {
    TStepStore store(newStore, root);
    store->OpenKey(keyPath, true);
    if (!store->ValueExists(OrderValue)) return false;
    const std::wstring stored = store->ReadString(OrderValue);
    std::wstring order = stored;
    while (!order.empty() && !store->ValueExists(LastChars(order, 1)))
        order = RemoveAllOccurrences(LastChars(order, 1), order);
    if (order != stored) store->WriteString(OrderValue, order);
    return !order.empty();
}

} // namespace

bool SameMRUEntry(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](wchar_t x, wchar_t y) { return FoldAscii(x) == FoldAscii(y); });
}

std::wstring RemoveAllOccurrences(const std::wstring& part, const std::wstring& text) {
    std::wstring result = text;
    if (part.empty()) return result;
    for (std::size_t at = result.find(part); at != std::wstring::npos; at = result.find(part))
        result.erase(at, part.size());
    return result;
}

std::wstring LastChars(const std::wstring& text, std::size_t n) {
    return n >= text.size() ? text : text.substr(text.size() - n);
}

std::wstring FindInMRUList(const TKeyStoreFactory& newStore, TRootKey root,
                           const std::wstring& keyPath, int maxCount, const std::wstring& entry) {
    TStepStore store(newStore, root);
    if (!store->OpenKeyReadOnly(keyPath)) return {};
    // Not cut at z: past it the names are other characters, which no add writes.
    for (int i = 0; i < maxCount && L'a' + i <= 0xFFFF; ++i) {
        const std::wstring letter = Letter(i);
        if (store->ValueExists(letter) && SameMRUEntry(store->ReadString(letter), entry))
            return letter;
    }
    return {};
}

void MoveToTopOfMRUList(const TKeyStoreFactory& newStore, TRootKey root,
                        const std::wstring& keyPath, const std::wstring& letter) {
    TStepStore store(newStore, root);
    store->OpenKey(keyPath, true);
    if (!store->ValueExists(OrderValue)) return;
    const std::wstring rest =
        TrimBlanks(RemoveAllOccurrences(letter, TrimBlanks(store->ReadString(OrderValue))));
    store->WriteString(OrderValue, letter + rest);
}

std::wstring GetFreeMRULetter(const TKeyStoreFactory& newStore, TRootKey root,
                              const std::wstring& keyPath, int maxCount) {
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
                             const std::wstring& keyPath) {
    TStepStore store(newStore, root);
    store->OpenKey(keyPath, true);
    if (!store->ValueExists(OrderValue)) return;
    const std::wstring order = store->ReadString(OrderValue);
    const std::wstring oldest = LastChars(order, 1);
    // An empty order names nothing (an empty name would be the key's default value).
    if (oldest.empty() || !store->ValueExists(oldest)) return;
    store->DeleteValue(oldest);
    store->WriteString(OrderValue, RemoveAllOccurrences(oldest, order));
}

void WriteToMRUList(const TKeyStoreFactory& newStore, TRootKey root, const std::wstring& keyPath,
                    const std::wstring& letter, const std::wstring& entry) {
    TStepStore store(newStore, root);
    if (!store->OpenKey(keyPath, true)) return;
    store->WriteString(letter, entry);
    const std::wstring order =
        store->ValueExists(OrderValue) ? letter + store->ReadString(OrderValue) : letter;
    store->WriteString(OrderValue, order);
}

void AddToMRUList(const TKeyStoreFactory& newStore, TRootKey root, const std::wstring& keyPath,
                  int maxCount, const std::wstring& entry) {
    const std::wstring found = FindInMRUList(newStore, root, keyPath, maxCount, entry);
    if (!found.empty()) {
        MoveToTopOfMRUList(newStore, root, keyPath, found);
        return;
    }
    const int letters = std::clamp(maxCount, 1, AlphabetLength);
    std::wstring letter = GetFreeMRULetter(newStore, root, keyPath, letters);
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
                 const std::wstring& keyPath) {
    TStepStore store(newStore, root);
    if (!store->OpenKeyReadOnly(keyPath) || !store->ValueExists(OrderValue)) return;
    box.Clear();
    const std::wstring order = store->ReadString(OrderValue);
    for (wchar_t letter : order)
        box.AddItem(store->ReadString(std::wstring(1, letter)));
    if (order.empty()) return;
    box.SelectFirst();
    const int items = static_cast<int>(order.size());
    box.SetDropDownCount(items > 8 ? 20 : items);
}
