// Paths in any script, exact whatever the system's code page: this program runs under
// the code page that QUILLORA_TEST_CODEPAGE names (1252, 932 or 936), as the program
// does on every Windows. Each path is typed, picked in the browse dialog, dropped,
// opened and stored, and reloaded; a file that a narrowing to the code page would take
// for it (its look-alike) lies beside it and is never taken instead.
#include "WindowFixture.h"

#include "Driver.h"
#include "Resources.h"
#include "TextIds.h"

#include <algorithm>
#include <cstdlib>

namespace {

UINT RunsCodePage() {
    const char* value = std::getenv("QUILLORA_TEST_CODEPAGE");
    return value ? static_cast<UINT>(std::strtoul(value, nullptr, 10)) : 0;
}

// One path: a file of 1,536 bytes named by folder and name under a temporary folder,
// and its look-alike, a file of 700 bytes, where there is one.
struct TPathCase {
    const char* what;
    std::wstring folder;
    std::wstring name;
    std::wstring lookAlike; // folder\name; empty: none
};

const TPathCase kPaths[] = {
    {"Polish", L"\u0141\u00f3d\u017a", L"\u0141\u00f3d\u017a.mdb", L"L\u00f3dz\\L\u00f3dz.mdb"},
    {"Greek", L"\u0394\u03b5\u03b4\u03bf\u03bc\u03ad\u03bd\u03b1", L"\u03b2\u03ac\u03c3\u03b7.mdb",
     L""},
    {"Japanese", L"\u65e5\u672c", L"\u30c7\u30fc\u30bf.mdb", L""},
    {"beyond U+FFFF", L"\U0001F4C1", L"x\U0001F4C1y.mdb", L""},
    // A narrowed full-width reverse solidus would name another folder.
    {"full-width backslash", L"a", L"b\uff3cc.mdb", L"a\\b\\c.mdb"},
    {"look-alike beside it", L"\u00c9t\u00e9", L"\u0141\u00f3d\u017a.mdb",
     L"\u00c9t\u00e9\\L\u00f3dz.mdb"},
};

// Sunday 15 January 2023, 14:37 local time.
const SYSTEMTIME kWritten = {2023, 1, 0, 15, 14, 37, 0, 0};

class WindowPathsTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_NE(RunsCodePage(), 0u) << "QUILLORA_TEST_CODEPAGE names no code page";
        ASSERT_EQ(GetACP(), RunsCodePage());
    }

    // Makes the case's file and its look-alike; returns the file's full path.
    std::wstring Make(const TTempDir& dir, const TPathCase& c) {
        if (!c.lookAlike.empty()) {
            // Its folders, one after the other.
            const std::wstring base = Utf16Of(dir.Path()) + L"\\";
            for (size_t slash = c.lookAlike.find(L'\\'); slash != std::wstring::npos;
                 slash = c.lookAlike.find(L'\\', slash + 1))
                CreateDirectoryW((base + c.lookAlike.substr(0, slash)).c_str(), nullptr);
            const size_t last = c.lookAlike.rfind(L'\\');
            dir.MakeWideFile(c.lookAlike.substr(0, last), c.lookAlike.substr(last + 1), 700);
        }
        const std::wstring path = dir.MakeWideFile(c.folder, c.name, 1536);
        SetLastWriteLocal(path, kWritten);
        return path;
    }

    // The file line of the case's own file, never its look-alike's.
    static std::wstring ExpectedLine() {
        return ExpectedSummary(kWritten, Utf16Of(ResourceText(IDS_SIZE)),
                               L"1" + UserDecimalSeparator() + L"5 " +
                                   Utf16Of(ResourceText(IDS_KILOBYTES)));
    }

    void ExpectHolds(TVessarin& w, const std::wstring& path) {
        EXPECT_EQ(w.cboDataBasePath.Text(), path);
        EXPECT_EQ(Utf16Of(w.lblFileDateTime.Caption()), ExpectedLine());
    }

    void Drop(const std::wstring& path) {
        SendMessageW(form_->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({path})), 0);
        Pump();
    }
};

TEST_F(WindowPathsTest, TypedPathShowsItsOwnFileLine) {
    for (const TPathCase& c : kPaths) {
        SCOPED_TRACE(c.what);
        TTempDir dir;
        const std::wstring path = Make(dir, c);
        TVessarin& w = Open();
        w.cboDataBasePath.SetFocus();
        TypeInto(w.cboDataBasePath.EditHandle(), path);
        ExpectHolds(w, path);
        WindowTest::TearDown();
    }
}

TEST_F(WindowPathsTest, PickedPathLandsInTheBoxExactly) {
    for (const TPathCase& c : kPaths) {
        SCOPED_TRACE(c.what);
        TTempDir dir;
        const std::wstring path = Make(dir, c);
        TVessarin& w = Open();
        ASSERT_EQ(Browse(w.cmdcmdBrowseAfterDBFile, path).count, 1);
        ExpectHolds(w, path);
        // The Access browse takes a path the same way.
        ASSERT_EQ(Browse(w.cmdBrowseAfterAccess, path).count, 1);
        EXPECT_EQ(w.txtAccessPath.Text(), path);
        WindowTest::TearDown();
    }
}

TEST_F(WindowPathsTest, DroppedPathIsTaken) {
    for (const TPathCase& c : kPaths) {
        SCOPED_TRACE(c.what);
        TTempDir dir;
        const std::wstring path = Make(dir, c);
        TVessarin& w = Open();
        Drop(path);
        EXPECT_TRUE(watcher_->Seen().empty());
        ExpectHolds(w, path);
        WindowTest::TearDown();
    }
}

// Opened: Access (a stand-in whose own name the code page lacks) gets exactly the path;
// stored: the next start shows it in the box and first in the recent list.
TEST_F(WindowPathsTest, OpenedPathReachesAccessAndComesBackAtTheNextStart) {
    e2e::TFakeAccess access("MSACCESS \xc5\x81\xc3\xb3\x64\xc5\xba \xe6\x97\xa5\xe6\x9c\xac.EXE");
    const std::wstring accessPath = Utf16Of(access.Path());
    for (const TPathCase& c : kPaths) {
        SCOPED_TRACE(c.what);
        TTempDir dir;
        const std::wstring path = Make(dir, c);
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        access.Reset();
        TVessarin& w = Open();
        w.txtAccessPath.SetText(accessPath);
        w.chkExclusive.SetChecked(true);
        Drop(path);
        ASSERT_TRUE(w.cmdRun.Enabled());
        Key(VK_RETURN);

        const auto line = access.WaitForWideCommandLine();
        ASSERT_TRUE(line.has_value()) << "Access was not started";
        // The shell quotes the program's own path, in the letter case it finds.
        const std::wstring program = L"\"" + accessPath + L"\"";
        EXPECT_EQ(lstrcmpiW(line->substr(0, program.size()).c_str(), program.c_str()), 0)
            << Utf8Of(*line);
        EXPECT_EQ(line->substr(std::min(program.size(), line->size())),
                  L" \"" + path + L"\" /excl");
        EXPECT_FALSE(WindowExists());
        EXPECT_EQ(GetWideSz(HKEY_CURRENT_USER, kSettingsKey, L"AccessPath"), accessPath);
        EXPECT_EQ(GetWideSz(HKEY_CURRENT_USER, kSettingsKey, L"CurrentDataBase"), path);
        EXPECT_EQ(GetWideSz(HKEY_CURRENT_USER, kRecentKey, L"a"), path);

        TVessarin& again = Open();
        ExpectHolds(again, path);
        ASSERT_EQ(again.cboDataBasePath.ItemCount(), 1);
        EXPECT_EQ(again.cboDataBasePath.Item(0), path);
        EXPECT_EQ(again.txtAccessPath.Text(), accessPath);
        WindowTest::TearDown();
    }
}

// A folder that holds only the look-alike: the path names no file, and nothing starts.
TEST_F(WindowPathsTest, LookAlikeAloneIsNoFile) {
    e2e::TFakeAccess access;
    TTempDir dir;
    dir.MakeWideFile(L"", L"L\u00f3dz.mdb", 700);
    dir.MakeWideFile(L"a", L"b.mdb", 700);
    const std::wstring folder = Utf16Of(dir.Path());
    for (const std::wstring& path :
         {folder + L"\\\u0141\u00f3d\u017a.mdb", folder + L"\\a\uff3cb.mdb"}) {
        SCOPED_TRACE(Utf8Of(path));
        TVessarin& w = Open();
        w.txtAccessPath.SetText(Utf16Of(access.Path()));
        w.cboDataBasePath.SetFocus();
        TypeInto(w.cboDataBasePath.EditHandle(), path);
        EXPECT_EQ(w.cboDataBasePath.Text(), path);
        EXPECT_EQ(w.lblFileDateTime.Caption(), ResourceText(IDS_NO_FILE));
        ASSERT_TRUE(w.cmdRun.Enabled());
        Key(VK_RETURN);
        EXPECT_TRUE(WindowExists());
        EXPECT_TRUE(watcher_->Seen().empty());
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey)) << "nothing stored";
        EXPECT_FALSE(access.CommandLine().has_value()) << "Access was started";
        WindowTest::TearDown();
    }
}

// The refusal of a dropped file of another kind names the file, cut from its folder by
// the path's own characters: a Japanese folder name holds bytes that look like '\' in
// some code pages.
TEST_F(WindowPathsTest, WrongTypeMessageNamesTheDroppedFile) {
    static const struct {
        const wchar_t* folder;
        const wchar_t* name;
    } cases[] = {
        {L"\u30c7\u30b9\u30af\u30c8\u30c3\u30d7", L"notes.txt"},
        {L"\u8868", L"\u8868\u8868.txt"},
        {L"\u0141\u00f3d\u017a", L"2024 notes.txt"},
        {L"\U0001F4C1", L"\u6587\u4ef6\U0001F4C1.txt"},
        {L"a", L"b\uff3c.txt"},
    };
    TTempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8Of(c.name));
        const std::wstring path = dir.MakeWideFile(c.folder, c.name, 1);
        TVessarin& w = Open();
        Drop(path);
        const auto seen = watcher_->Seen();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, ResourceText(IDS_WRONG_EXTENSION));
        EXPECT_EQ(seen[0].text, ResourceText(IDS_ONLY_MDB_FILES) + "\r\r" + Utf8Of(c.name));
        EXPECT_EQ(w.cboDataBasePath.Text(), L"");
        WindowTest::TearDown();
    }
}

} // namespace
