#include "Path.h"
#include "Unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A character beyond U+FFFF as Windows holds it: two UTF-16 code units. Written out, so
// that the test means the same where wchar_t is wider.
const std::wstring kFolderIcon{wchar_t(0xD83D), wchar_t(0xDCC1)}; // U+1F4C1

TEST(PathParts, FolderNameAndExtensionSplitOnPathCharactersOnly) {
    static const struct {
        const char* what;
        std::wstring path, folder, name, extension;
    } cases[] = {
        {"plain", L"C:\\db\\orders.mdb", L"C:\\db\\", L"orders.mdb", L".mdb"},
        {"no folder", L"orders.mdb", L"", L"orders.mdb", L".mdb"},
        {"drive-relative", L"C:orders.mdb", L"C:", L"orders.mdb", L".mdb"},
        {"drive only", L"C:", L"C:", L"", L""},
        {"root", L"C:\\", L"C:\\", L"", L""},
        {"server share", L"\\\\server\\share\\a.mdb", L"\\\\server\\share\\", L"a.mdb", L".mdb"},
        {"dotted folder", L"C:\\my.data\\file", L"C:\\my.data\\", L"file", L""},
        {"last dot counts", L"C:\\d\\data.MDB.zip", L"C:\\d\\", L"data.MDB.zip", L".zip"},
        {"empty", L"", L"", L"", L""},
        // Windows takes a slash for a backslash in every path.
        {"forward slashes", L"C:/data/x.mdb", L"C:/data/", L"x.mdb", L".mdb"},
        {"mixed slashes", L"C:\\data/sub\\x.mdb", L"C:\\data/sub\\", L"x.mdb", L".mdb"},
        {"dotted folder, forward slash", L"C:/my.data/file", L"C:/my.data/", L"file", L""},
        {"server share, forward slashes", L"//server/share/a.mdb", L"//server/share/", L"a.mdb",
         L".mdb"},
        {"relative, forward slash", L"data/x.mdb", L"data/", L"x.mdb", L".mdb"},
        {"Polish", L"C:\\\u0141\u00f3d\u017a\\\u0141\u00f3d\u017a.mdb",
         L"C:\\\u0141\u00f3d\u017a\\", L"\u0141\u00f3d\u017a.mdb", L".mdb"},
        {"Greek and Japanese", L"C:\\\u0394\u03b5\u03b4\\\u65e5\u672c.mdb",
         L"C:\\\u0394\u03b5\u03b4\\", L"\u65e5\u672c.mdb", L".mdb"},
        // "表" is 0x95 0x5C in Shift-JIS, whose second byte looks like '\'; in UTF-16
        // it is one code unit.
        {"Japanese folder", L"C:\\\u8868\\x.mdb", L"C:\\\u8868\\", L"x.mdb", L".mdb"},
        {"beyond U+FFFF", L"C:\\" + kFolderIcon + L"\\x" + kFolderIcon + L".mdb",
         L"C:\\" + kFolderIcon + L"\\", L"x" + kFolderIcon + L".mdb", L".mdb"},
        // The full-width reverse solidus and full stop are letters of a name, not
        // separators: Windows names the file by them.
        {"full-width backslash", L"C:\\a\uff3cb.mdb", L"C:\\", L"a\uff3cb.mdb", L".mdb"},
        {"full-width full stop", L"C:\\a\uff0emdb", L"C:\\", L"a\uff0emdb", L""},
        {"Japanese extension", L"C:\\d\\x.\u8868", L"C:\\d\\", L"x.\u8868", L".\u8868"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TPath path(c.path);
        EXPECT_EQ(path.Folder(), TPath(c.folder));
        EXPECT_EQ(path.FileName(), TPath(c.name));
        EXPECT_EQ(path.Extension(), c.extension);
    }
}

TEST(PathDisplay, IsTheSameCharactersAsTheProgramsText) {
    static const struct {
        std::wstring path;
        const char* shown;
    } cases[] = {
        {L"C:\\caf\u00e9.mdb", "C:\\caf\xc3\xa9.mdb"},
        {L"\u0141\u00f3d\u017a", "\xc5\x81\xc3\xb3\x64\xc5\xba"},
        {L"\u65e5\u672c", "\xe6\x97\xa5\xe6\x9c\xac"},
        {kFolderIcon, "\xf0\x9f\x93\x81"},
        {L"a\uff3cb", "a\xef\xbc\xbc"
                      "b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayText(TPath(c.path)), c.shown);
        EXPECT_EQ(Utf16(c.shown), c.path);
    }
}

TEST(Unicode, UnpairedOrInvalidBecomeTheReplacementCharacter) {
    static const struct {
        const char* what;
        std::string utf8;
        std::wstring utf16;
    } toUtf16[] = {
        {"lone continuation byte", "a\x80z", L"a\ufffdz"},
        {"cut sequence", "a\xe6\x97", L"a\ufffd"},
        {"overlong slash", "\xc0\xaf", L"\ufffd\ufffd"},
        {"encoded surrogate", "\xed\xa0\x80", L"\ufffd"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", L"\ufffd"},
    };
    for (const auto& c : toUtf16)
        EXPECT_EQ(Utf16(c.utf8), c.utf16) << c.what;

    EXPECT_EQ(Utf8(std::wstring{L'a', wchar_t(0xD83D)}), "a\xef\xbf\xbd");
    EXPECT_EQ(Utf8(std::wstring{wchar_t(0xDCC1), L'a'}), "\xef\xbf\xbd"
                                                         "a");
}

} // namespace
