#include "LaunchText.h"
#include "StrMan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The rule of the refusal, as the English string table holds it.
const std::string kOnlyMdb = "Only Microsoft Access(.MDB) files allowed.";

TEST(BuildAccessParameters, QuotedPathThenSwitchesInFixedOrder) {
    static const struct {
        const wchar_t* path;
        bool runTime, exclusive;
        const wchar_t* expected;
    } cases[] = {
        {L"C:\\db\\orders.mdb", false, false, L"\"C:\\db\\orders.mdb\""},
        {L"C:\\db\\orders.mdb", true, false, L"\"C:\\db\\orders.mdb\" /runtime"},
        {L"C:\\db\\orders.mdb", false, true, L"\"C:\\db\\orders.mdb\" /excl"},
        {L"C:\\db\\orders.mdb", true, true, L"\"C:\\db\\orders.mdb\" /runtime /excl"},
        // Blanks stay inside the quotes, so Access gets the path as one argument.
        {L"C:\\My Data\\orders.mdb", true, false, L"\"C:\\My Data\\orders.mdb\" /runtime"},
        {L" C:\\x.mdb ", false, false, L"\" C:\\x.mdb \""}, // used as given, not trimmed
        {L"", false, false, L"\"\""},
        // Every letter of the path as it is, in UTF-16.
        {L"C:\\\u0141\u00f3d\u017a\\\u65e5\u672c.mdb", false, true,
         L"\"C:\\\u0141\u00f3d\u017a\\\u65e5\u672c.mdb\" /excl"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildAccessParameters(TPath(c.path), c.runTime, c.exclusive), c.expected)
            << DisplayText(TPath(c.path));
}

TEST(IsSafeDatabasePath, RefusesAnyDoubleQuote) {
    static const struct {
        const wchar_t* path;
        bool safe;
    } cases[] = {
        {L"C:\\My Data\\orders.mdb", true},
        {L"", true},
        {L"C:\\db\\a'b.mdb", true},
        // Would close the quotes early and hand Access a switch of the path's own.
        {L"C:\\db\\x.mdb\" /excl /cmd \"evil", false},
        {L"\"", false},
        {L"C:\\db\\orders.mdb\"", false},
        // Quotation marks of other scripts end no quote on a command line.
        {L"C:\\db\\\u201cx\u201d\uff02.mdb", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeDatabasePath(TPath(c.path)), c.safe) << DisplayText(TPath(c.path));
}

class DroppedFileTest : public ::testing::Test {
  protected:
    // ASCII upper-casing is all the extension test needs.
    static void AsciiUpper(wchar_t* block, unsigned length) {
        for (unsigned i = 0; i < length; ++i)
            if (block[i] >= L'a' && block[i] <= L'z')
                block[i] = static_cast<wchar_t>(block[i] - 32);
    }
    void SetUp() override { StrManInitialize(AsciiUpper); }
    void TearDown() override { StrManFinalize(); }
};

TEST_F(DroppedFileTest, OnlyTheMdbExtensionIsAccepted) {
    static const struct {
        const wchar_t* path;
        bool accepted;
    } cases[] = {
        {L"C:\\db\\report.mdb", true},
        {L"C:\\db\\x.Mdb", true},
        {L"C:\\db\\ORDERS.MDB", true},
        {L"C:\\db\\report.mdb \t", true}, // blanks at the tail are trimmed
        {L"C:\\db\\report. mdb", false},  // blanks inside are not
        {L"C:\\db\\data.MDB.zip", false},
        {L"C:\\my.data\\file", false}, // the folder's dot does not count
        {L"C:\\db\\readme", false},
        {L"C:x.mdb", true},
        {L"C:\\db\\x.mdbx", false},
        {L"C:\\db\\x.md", false},
        {L"C:\\db\\x.", false},
        {L"", false},
        {L"C:\\\u0141\u00f3d\u017a\\\u65e5\u672c.mdb", true},
        // Full-width letters look alike but are other characters.
        {L"C:\\db\\x.\uff4d\uff44\uff42", false},
        {L"C:\\db\\x\uff0emdb", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDatabaseExtension(TPath(c.path)), c.accepted) << DisplayText(TPath(c.path));
}

TEST(WrongExtension, MessageHasTwoCarriageReturnsAndTheNameOnly) {
    static const struct {
        const wchar_t* path;
        const char* name;
    } cases[] = {
        {L"C:\\my.data\\data.MDB.zip", "data.MDB.zip"},
        {L"notes.txt", "notes.txt"},
        // Split on the path's own characters, whatever the system's code page: the
        // name after a Japanese folder, and one beyond U+FFFF.
        {L"C:\\\u30c7\u30b9\u30af\u30c8\u30c3\u30d7\\notes.txt", "notes.txt"},
        {L"C:\\\u8868\\\u8868.txt", "\xe8\xa1\xa8.txt"},
        {L"C:\\x\\\xd83d\xdcc1.txt", "\xf0\x9f\x93\x81.txt"},
    };
    for (const auto& c : cases) {
        const std::string message = WrongExtensionMessage(kOnlyMdb, TPath(c.path), false);
        EXPECT_EQ(message,
                  "Only Microsoft Access(.MDB) files allowed.\x0d\x0d" + std::string(c.name));
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
}

TEST(WrongExtension, RightToLeftMessageEmbedsTheNameLeftToRight) {
    // "Only ... allowed." in Hebrew stands for any rule of a right-to-left table.
    const std::string rule = "\xd7\x9e\xd7\x95\xd7\xaa\xd7\xa8\xd7\x99\xd7\x9d.";
    static const struct {
        const wchar_t* path;
        const char* name;
    } cases[] = {
        {L"C:\\d\\2024 notes.txt", "2024 notes.txt"},
        {L"C:\\d\\(1) data.txt", "(1) data.txt"},
        {L"\u05e7\u05d5\u05d1\u05e5.txt", "\xd7\xa7\xd7\x95\xd7\x91\xd7\xa5.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrongExtensionMessage(rule, TPath(c.path), true),
                  rule + "\r\r\xe2\x80\xaa" + c.name + "\xe2\x80\xac");
        EXPECT_EQ(WrongExtensionMessage(rule, TPath(c.path), false), rule + "\r\r" + c.name);
    }
}

TEST(BrowseFilters, DescriptionAndPatternPairs) {
    EXPECT_EQ(
        DialogFilter({{"Program (*.exe)", kProgramPattern}, {"All Files (*.*)", kAllFilesPattern}}),
        "Program (*.exe)|*.exe|All Files (*.*)|*.*");
    EXPECT_EQ(DialogFilter({{"Microsoft Access Database (*.mdb)", kDatabasePattern},
                            {"All Files (*.*)", kAllFilesPattern}}),
              "Microsoft Access Database (*.mdb)|*.mdb|All Files (*.*)|*.*");
}

TEST(DatabaseBrowseFolder, FolderPartWhenItExistsElseThePersonalFolder) {
    static const struct {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L"", L"PERSONAL"},
        {L"C:\\Data\\orders.mdb", L"C:\\Data\\"},
        {L"C:\\Data\\", L"C:\\Data\\"},
        {L"C:\\Gone\\orders.mdb", L"PERSONAL"}, // folder no longer exists
        {L"orders.mdb", L"PERSONAL"},           // no folder part
        {L"   ", L"PERSONAL"},                  // blanks are not empty, but hold no folder
        {L"C:", L"C:"},                         // drive only
        {L"C:orders.mdb", L"C:"},
        {L"D:orders.mdb", L"PERSONAL"},
        {L"C:/Data/orders.mdb", L"C:/Data/"}, // a slash separates as a backslash does
        {L"C:/Gone/orders.mdb", L"PERSONAL"},
    };
    for (const auto& c : cases) {
        std::vector<TPath> asked;
        const auto exists = [&asked](const TPath& folder) {
            asked.push_back(folder);
            return folder == TPath(L"C:\\Data\\") || folder == TPath(L"C:/Data/") ||
                   folder == TPath(L"C:");
        };
        int personalCalls = 0;
        const auto personal = [&personalCalls] {
            ++personalCalls;
            return TPath(L"PERSONAL");
        };
        EXPECT_EQ(DatabaseBrowseFolder(TPath(c.text), exists, personal), TPath(c.expected))
            << DisplayText(TPath(c.text));
        EXPECT_EQ(personalCalls, std::wstring(c.expected) == L"PERSONAL" ? 1 : 0);
        for (const auto& folder : asked)
            EXPECT_FALSE(folder.Empty());
    }
}

} // namespace
