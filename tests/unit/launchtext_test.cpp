#include "LaunchText.h"
#include "StrMan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The rule of the refusal, as the English string table holds it.
const std::string kOnlyMdb = "Only Microsoft Access(.MDB) files allowed.";

TEST(BuildAccessParameters, QuotedPathThenSwitchesInFixedOrder) {
    static const struct {
        const char* path;
        bool runTime, exclusive;
        const char* expected;
    } cases[] = {
        {"C:\\db\\orders.mdb", false, false, "\"C:\\db\\orders.mdb\""},
        {"C:\\db\\orders.mdb", true, false, "\"C:\\db\\orders.mdb\" /runtime"},
        {"C:\\db\\orders.mdb", false, true, "\"C:\\db\\orders.mdb\" /excl"},
        {"C:\\db\\orders.mdb", true, true, "\"C:\\db\\orders.mdb\" /runtime /excl"},
        // Blanks stay inside the quotes, so Access gets the path as one argument.
        {"C:\\My Data\\orders.mdb", true, false, "\"C:\\My Data\\orders.mdb\" /runtime"},
        {" C:\\x.mdb ", false, false, "\" C:\\x.mdb \""}, // used as given, not trimmed
        {"", false, false, "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildAccessParameters(c.path, c.runTime, c.exclusive), c.expected) << c.path;
}

TEST(IsSafeDatabasePath, RefusesAnyDoubleQuote) {
    static const struct {
        const char* path;
        bool safe;
    } cases[] = {
        {"C:\\My Data\\orders.mdb", true},
        {"", true},
        {"C:\\db\\a'b.mdb", true},
        // Would close the quotes early and hand Access a switch of the path's own.
        {"C:\\db\\x.mdb\" /excl /cmd \"evil", false},
        {"\"", false},
        {"C:\\db\\orders.mdb\"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeDatabasePath(c.path), c.safe) << c.path;
}

TEST(PathParts, FolderAndNameSplitAtTheLastBackslashOrColon) {
    static const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\db\\orders.mdb", "C:\\db\\", "orders.mdb"},
        {"orders.mdb", "", "orders.mdb"},
        {"C:orders.mdb", "C:", "orders.mdb"},
        {"C:", "C:", ""},
        {"C:\\", "C:\\", ""},
        {"\\\\server\\share\\a.mdb", "\\\\server\\share\\", "a.mdb"},
        {"C:\\my.data\\file", "C:\\my.data\\", "file"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
    }
}

class DroppedFileTest : public ::testing::Test {
  protected:
    // ASCII upper-casing is all the extension test needs.
    static void AsciiUpper(char* block, unsigned length) {
        for (unsigned i = 0; i < length; ++i)
            if (block[i] >= 'a' && block[i] <= 'z') block[i] = static_cast<char>(block[i] - 32);
    }
    void SetUp() override { StrManInitialize(AsciiUpper, {}); }
    void TearDown() override { StrManFinalize(); }
};

TEST_F(DroppedFileTest, OnlyTheMdbExtensionIsAccepted) {
    static const struct {
        const char* path;
        const char* extension;
        bool accepted;
    } cases[] = {
        {"C:\\db\\report.mdb", ".mdb", true},
        {"C:\\db\\x.Mdb", ".Mdb", true},
        {"C:\\db\\ORDERS.MDB", ".MDB", true},
        {"C:\\db\\report.mdb \t", ".mdb \t", true}, // blanks at the tail are trimmed
        {"C:\\db\\report. mdb", ". mdb", false},    // blanks inside are not
        {"C:\\db\\data.MDB.zip", ".zip", false},
        {"C:\\my.data\\file", "", false}, // the folder's dot does not count
        {"C:\\db\\readme", "", false},
        {"C:x.mdb", ".mdb", true},
        {"C:\\db\\x.mdbx", ".mdbx", false},
        {"C:\\db\\x.md", ".md", false},
        {"C:\\db\\x.", ".", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DroppedExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(IsDatabaseExtension(c.path), c.accepted) << c.path;
    }
}

// Lead bytes of Shift-JIS (code page 932), whose second bytes include 0x5C, '\'.
bool ShiftJisLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

TEST_F(DroppedFileTest, PathsArePartedByCharactersOfTheCodePage) {
    static const struct {
        const char* what;
        TCodePage codePage;
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    } cases[] = {
        {"UTF-8",
         {true, ShiftJisLead},
         "C:\\\xce\x94\xce\xb5\xce\xb4\xce\xbf\xce\xbc\xce\xad\xce\xbd\xce\xb1\\"
         "\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf.mdb",
         "C:\\\xce\x94\xce\xb5\xce\xb4\xce\xbf\xce\xbc\xce\xad\xce\xbd\xce\xb1\\",
         "\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf.mdb",
         ".mdb"},
        // Shift-JIS: the folder "表" (0x95 0x5C) ends in a byte that looks like '\'.
        {"double-byte folder",
         {false, ShiftJisLead},
         "C:\\\x95\x5c\\x.mdb",
         "C:\\\x95\x5c\\",
         "x.mdb",
         ".mdb"},
        {"double-byte name",
         {false, ShiftJisLead},
         "C:\\d\\\x95\x5c.mdb",
         "C:\\d\\",
         "\x95\x5c.mdb",
         ".mdb"},
        {"double-byte extension",
         {false, ShiftJisLead},
         "C:\\d\\x.\x95\x5c",
         "C:\\d\\",
         "x.\x95\x5c",
         ".\x95\x5c"},
        {"double-byte dotted folder",
         {false, ShiftJisLead},
         "C:\\a.\x95\x5c\\file",
         "C:\\a.\x95\x5c\\",
         "file",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StrManInitialize(AsciiUpper, c.codePage);
        EXPECT_EQ(FolderPart(c.path), c.folder);
        EXPECT_EQ(FileNamePart(c.path), c.name);
        EXPECT_EQ(DroppedExtension(c.path), c.extension);
        EXPECT_EQ(WrongExtensionMessage(kOnlyMdb, c.path),
                  std::string("Only Microsoft Access(.MDB) files allowed.\r\r") + c.name);
        EXPECT_EQ(IsDatabaseExtension(c.path), std::string(c.extension) == ".mdb");
    }
}

TEST(WrongExtension, MessageHasTwoCarriageReturnsAndTheNameOnly) {
    const std::string message = WrongExtensionMessage(kOnlyMdb, "C:\\my.data\\data.MDB.zip");
    EXPECT_EQ(message, "Only Microsoft Access(.MDB) files allowed.\x0d\x0d"
                       "data.MDB.zip");
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_EQ(WrongExtensionMessage(kOnlyMdb, "notes.txt"),
              "Only Microsoft Access(.MDB) files allowed.\r\rnotes.txt");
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
        const char* text;
        const char* expected;
    } cases[] = {
        {"", "PERSONAL"},
        {"C:\\Data\\orders.mdb", "C:\\Data\\"},
        {"C:\\Data\\", "C:\\Data\\"},
        {"C:\\Gone\\orders.mdb", "PERSONAL"}, // folder no longer exists
        {"orders.mdb", "PERSONAL"},           // no folder part
        {"   ", "PERSONAL"},                  // blanks are not empty, but hold no folder
        {"C:", "C:"},                         // drive only
        {"C:orders.mdb", "C:"},
        {"D:orders.mdb", "PERSONAL"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> asked;
        const auto exists = [&asked](const std::string& folder) {
            asked.push_back(folder);
            return folder == "C:\\Data\\" || folder == "C:";
        };
        int personalCalls = 0;
        const auto personal = [&personalCalls] {
            ++personalCalls;
            return std::string("PERSONAL");
        };
        EXPECT_EQ(DatabaseBrowseFolder(c.text, exists, personal), c.expected) << c.text;
        EXPECT_EQ(personalCalls, std::string(c.expected) == "PERSONAL" ? 1 : 0) << c.text;
        for (const auto& folder : asked)
            EXPECT_FALSE(folder.empty()) << c.text;
    }
}

} // namespace
