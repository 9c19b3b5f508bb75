// MRUUnit: the recent-databases list in a key of the store.
//
// The key holds one string value per entry, named by a letter from "a", and the
// value "MRUList" with the letters of the listed entries, newest first. Every step
// below creates its own store object through newStore, opens the key, and closes it
// and releases the object on every path; nothing is kept between calls. Errors of
// the store pass to the caller; work already done stays. Texts are the store's, UTF-16:
// a character of "MRUList" is one code unit.
#pragma once

#include <cstddef>
#include <string>

#include "Store.h"

// The marker GetFreeMRULetter gives when every letter in range holds an entry.
extern const wchar_t NoMoreMRULetters[]; // "NOMORE"

// What LoadMRUList needs of the combo box it fills.
class TMRUComboBox {
  public:
    virtual ~TMRUComboBox() = default;
    // Removes every item and empties the edit text.
    virtual void Clear() = 0;
    virtual void AddItem(const std::wstring& text) = 0;
    // Selects the first item, which puts it into the edit text.
    virtual void SelectFirst() = 0;
    // The number of rows the drop-down list shows.
    virtual void SetDropDownCount(int rows) = 0;
};

// Whether two entries are the same entry to the list: equal ignoring the case of A-Z,
// every other code unit alike.
bool SameMRUEntry(const std::wstring& a, const std::wstring& b);

// Makes entry the newest entry: moves an equal entry (ignoring the case of A-Z) to the
// top, or writes it under a free letter, dropping the oldest entries while the
// letters a up to the maximum's letter (at most z) are all in use. maxCount >= 1.
void AddToMRUList(const TKeyStoreFactory& newStore, TRootKey root, const std::wstring& keyPath,
                  int maxCount, const std::wstring& entry);

// Fills the box with the listed entries, newest first. Without "MRUList" the box is
// left as it was.
void LoadMRUList(const TKeyStoreFactory& newStore, TMRUComboBox& box, TRootKey root,
                 const std::wstring& keyPath);

// The steps of AddToMRUList.

// The first letter from "a", among maxCount letters, whose value equals entry
// ignoring the case of A-Z; empty text when there is none.
std::wstring FindInMRUList(const TKeyStoreFactory& newStore, TRootKey root,
                           const std::wstring& keyPath, int maxCount, const std::wstring& entry);
// Puts letter in front of "MRUList", removing it elsewhere and trimming blanks.
void MoveToTopOfMRUList(const TKeyStoreFactory& newStore, TRootKey root,
                        const std::wstring& keyPath, const std::wstring& letter);
// The first letter from "a", among maxCount (at most 26) letters, that has no value,
// or NoMoreMRULetters. Creates the key when it is missing.
std::wstring GetFreeMRULetter(const TKeyStoreFactory& newStore, TRootKey root,
                              const std::wstring& keyPath, int maxCount);
// Deletes the entry named by the last character of "MRUList" and every occurrence
// of that character from "MRUList"; nothing changes when that entry does not exist.
void RemoveOldestFromMRUList(const TKeyStoreFactory& newStore, TRootKey root,
                             const std::wstring& keyPath);
// Writes entry under letter and puts letter in front of "MRUList".
void WriteToMRUList(const TKeyStoreFactory& newStore, TRootKey root, const std::wstring& keyPath,
                    const std::wstring& letter, const std::wstring& entry);

// text with every occurrence of part cut out, again until none is left; an empty
// part leaves text as it is.
std::wstring RemoveAllOccurrences(const std::wstring& part, const std::wstring& text);
// The last n characters of text, all of it when it is shorter.
std::wstring LastChars(const std::wstring& text, std::size_t n);
