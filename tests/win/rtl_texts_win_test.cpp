// The texts of the right-to-left tables (Arabic, Hebrew) that hold a Latin run, as the
// system's own bidirectional algorithm lays them out: Uniscribe, which Windows draws
// every control's and message box's text with. Each table is read by its language id
// through FindResourceEx, so the tests hold whatever the process's locale is.
#include <windows.h>
#include <usp10.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LaunchText.h"
#include "LayerTexts.h"
#include "Resources.h"
#include "Text.h"
#include "TextIds.h"

namespace {

constexpr wchar_t kLeftToRightMark = 0x200E, kRightToLeftMark = 0x200F;

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) noexcept {
    try {
        reinterpret_cast<std::vector<LANGID>*>(found)->push_back(language);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// The languages whose table lays its window out from right to left.
std::vector<LANGID> RightToLeftLanguages() {
    HMODULE module = GetModuleHandleW(nullptr);
    std::vector<LANGID> all, rightToLeft;
    EnumResourceLanguagesW(module, reinterpret_cast<LPCWSTR>(RT_STRING),
                           MAKEINTRESOURCEW((IDS_LAYER_LAYOUT >> 4) + 1), AddLanguage,
                           reinterpret_cast<LONG_PTR>(&all));
    for (LANGID language : all)
        if (TableString(module, IDS_LAYER_LAYOUT, language) == L"RTL")
            rightToLeft.push_back(language);
    return rightToLeft;
}

// How the bidirectional algorithm's brackets are taken.
enum class TBrackets {
    // As the system's algorithm pairs them (Unicode 6.3, Windows 8 and later): a pair
    // takes the direction of the text it encloses where the text before it agrees.
    Paired,
    // As Windows 7's algorithm, older than the pairs, takes them: each one by its
    // neighbours alone. The text is laid out with each bracket in place of a neutral of
    // the same class that no rule pairs, "<" and ">".
    Unpaired,
};

// The text's characters as a right-to-left paragraph shows them: for each character
// (by its index in the text) its place from the left. Empty if Uniscribe fails.
std::vector<int> PlacesFromTheLeft(std::wstring text, TBrackets brackets) {
    if (brackets == TBrackets::Unpaired)
        for (wchar_t& c : text)
            if (c == L'(' || c == L')') c = c == L'(' ? L'<' : L'>';
    const int length = static_cast<int>(text.size());
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    state.uBidiLevel = 1; // a paragraph that reads from right to left
    std::vector<SCRIPT_ITEM> items(text.size() + 2);
    int count = 0;
    if (FAILED(ScriptItemize(text.c_str(), length, static_cast<int>(items.size()) - 1, &control,
                             &state, items.data(), &count)) ||
        count < 1)
        return {};
    std::vector<BYTE> levels(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        levels[i] = static_cast<BYTE>(items[i].a.s.uBidiLevel);
    std::vector<int> visualToLogical(levels.size()), logicalToVisual(levels.size());
    if (FAILED(ScriptLayout(count, levels.data(), visualToLogical.data(), logicalToVisual.data())))
        return {};
    // The items from the left; within an item of an odd level the characters run from
    // right to left.
    std::vector<int> places(text.size(), -1);
    int place = 0;
    for (int item : visualToLogical) {
        const int first = items[item].iCharPos, end = items[item + 1].iCharPos;
        for (int i = 0; i < end - first; ++i)
            places[(levels[item] & 1) ? end - 1 - i : first + i] = place++;
    }
    return place == length ? places : std::vector<int>{};
}

// The text from the left as it is shown, its marks named, for the failure messages.
std::string Shown(const std::wstring& text, const std::vector<int>& places) {
    std::vector<std::wstring> atPlace(text.size());
    for (size_t i = 0; i < text.size() && i < places.size(); ++i)
        if (places[i] >= 0 && static_cast<size_t>(places[i]) < text.size())
            atPlace[places[i]] = text[i] == kLeftToRightMark   ? L"<LRM>"
                                 : text[i] == kRightToLeftMark ? L"<RLM>"
                                                               : std::wstring(1, text[i]);
    std::wstring shown;
    for (const std::wstring& c : atPlace)
        shown += c;
    return Utf8(shown);
}

// The tables that the test below takes: Arabic and Hebrew among them, so that it cannot
// pass by finding none.
TEST(RightToLeftTexts, ArabicAndHebrewTablesReadFromRightToLeft) {
    std::vector<int> primary;
    for (LANGID language : RightToLeftLanguages())
        primary.push_back(PRIMARYLANGID(language));
    for (int language : {LANG_ARABIC, LANG_HEBREW})
        EXPECT_NE(std::find(primary.begin(), primary.end(), language), primary.end())
            << std::hex << language;
}

// The browse dialogs' filter names and the message on a dropped file of another type
// keep their Latin runs whole and in Latin order, with the paragraph reading from the
// right: on Windows 8 and later, and by Windows 7's rules, where a bracket beside the
// end of a Latin run took the paragraph's direction. The table's text itself holds the
// marks that keep them so: the dialog's file-type list and the message box show it as
// it is.
TEST(RightToLeftTexts, LatinRunsKeepTheirOrderWhereTheParagraphReadsFromRightToLeft) {
    static const struct {
        unsigned id;
        const wchar_t* run;
    } cases[] = {
        {IDS_FILTER_PROGRAM, L"(*.exe)"},
        {IDS_FILTER_DATABASE, L"(*.mdb)"},
        {IDS_FILTER_ALL_FILES, L"(*.*)"},
        {IDS_ONLY_MDB_FILES, L"(.MDB)"},
    };
    const std::vector<LANGID> languages = RightToLeftLanguages();
    ASSERT_FALSE(languages.empty());
    for (LANGID language : languages) {
        for (const auto& c : cases) {
            const std::wstring text = TableString(GetModuleHandleW(nullptr), c.id, language);
            SCOPED_TRACE(testing::Message() << "language 0x" << std::hex << language << std::dec
                                            << ", text " << c.id << ": " << Utf8(text));
            const size_t at = text.find(c.run);
            ASSERT_NE(at, std::wstring::npos) << "the table lacks " << Utf8(c.run);
            const size_t length = std::wstring(c.run).size();
            for (TBrackets brackets : {TBrackets::Paired, TBrackets::Unpaired}) {
                SCOPED_TRACE(brackets == TBrackets::Paired ? "brackets paired"
                                                           : "brackets unpaired (Windows 7)");
                const std::vector<int> places = PlacesFromTheLeft(text, brackets);
                ASSERT_EQ(places.size(), text.size()) << "Uniscribe laid out nothing";
                const std::string shown = Shown(text, places);
                // The paragraph begins at the right.
                EXPECT_EQ(places[0], static_cast<int>(text.size()) - 1) << shown;
                // The run, from its first character on, left to right.
                bool inOrder = true;
                for (size_t i = 1; i < length; ++i)
                    inOrder = inOrder && places[at + i] == places[at] + static_cast<int>(i);
                EXPECT_TRUE(inOrder) << Utf8(c.run) << " is not shown in order: " << shown;
            }
        }
    }
}

// A dropped file's name in the message on a file of another type: the message box shows
// each of its lines as a paragraph of its own, the name's reading from the right. The
// name, embedded as a left-to-right run, comes out whole and in its own order, also
// where it begins with a digit or a bracket; by itself it would be split into runs laid
// out from right to left ("notes.txt 2024").
TEST(RightToLeftTexts, DroppedFileNameKeepsItsOrderInTheMessage) {
    static const wchar_t* const names[] = {L"2024 notes.txt", L"(1) data.txt", L"a (2).txt"};
    const std::vector<LANGID> languages = RightToLeftLanguages();
    ASSERT_FALSE(languages.empty());
    for (LANGID language : languages) {
        const std::string rule =
            Utf8(TableString(GetModuleHandleW(nullptr), IDS_ONLY_MDB_FILES, language));
        for (const wchar_t* name : names) {
            SCOPED_TRACE(testing::Message() << "language 0x" << std::hex << language << std::dec
                                            << ", " << Utf8(name));
            const std::wstring message =
                Utf16(WrongExtensionMessage(rule, TPath(std::wstring(L"C:\\d\\") + name), true));
            const size_t lineAt = message.rfind(L'\r') + 1;
            ASSERT_EQ(message.substr(0, lineAt), Utf16(rule) + L"\r\r");
            const std::wstring line = message.substr(lineAt);
            const size_t at = line.find(name);
            ASSERT_NE(at, std::wstring::npos);
            for (TBrackets brackets : {TBrackets::Paired, TBrackets::Unpaired}) {
                SCOPED_TRACE(brackets == TBrackets::Paired ? "brackets paired"
                                                           : "brackets unpaired (Windows 7)");
                const std::vector<int> places = PlacesFromTheLeft(line, brackets);
                ASSERT_EQ(places.size(), line.size()) << "Uniscribe laid out nothing";
                bool inOrder = true;
                for (size_t i = 1; name[i]; ++i)
                    inOrder = inOrder && places[at + i] == places[at] + static_cast<int>(i);
                EXPECT_TRUE(inOrder) << "shown as " << Shown(line, places);
            }
        }
    }
}

} // namespace
