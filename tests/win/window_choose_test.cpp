// Choosing the two files: dropped files through real WM_DROPFILES messages and the
// two browse dialogs, driven for real through the watcher thread.
#include "WindowFixture.h"

#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>

#include <optional>

namespace {

const char* const kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char* const kCurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";
const char* const kRefusal = "Only Microsoft Access(.MDB) files allowed.\r\r";
// In UTF-8, as the watcher keeps what it saw.
const char* const kRefusalCaption = "Wrong fileextension\xc2\xa8";

std::string WithoutTrailingBackslash(std::string path) {
    while (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    return path;
}

bool SamePath(const std::string& a, const std::string& b) {
    return lstrcmpiA(WithoutTrailingBackslash(a).c_str(), WithoutTrailingBackslash(b).c_str()) == 0;
}

// The selection of an edit field or of a combo box's edit field.
std::pair<int, int> Selection(HWND hwnd, UINT message) {
    DWORD start = 0, end = 0;
    SendMessageA(hwnd, message, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

// ---- dropped files ----

class WindowDropTest : public WindowTest {
  protected:
    void Drop(const std::vector<std::string>& paths) {
        std::vector<std::wstring> wide;
        for (const std::string& path : paths)
            wide.push_back(Utf16Of(path));
        SendMessageA(form_->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(wide)), 0);
        Pump();
    }
};

TEST_F(WindowDropTest, DroppedFilesAreTakenOrRefusedByTheFirstFilesExtension) {
    TTempDir dir;
    std::string listed = dir.MakeFile("Listed.mdb", 700);
    std::string older = dir.MakeFile("Older.mdb", 3000);
    std::string report = dir.MakeFile("report.mdb", 5);
    std::string folder = dir.MakeDir("x.mdb");
    std::string text = dir.MakeFile("notes.txt", 1);
    std::string olderOtherCase = older;
    CharUpperA(olderOtherCase.data());
    // Longer than 255 characters. Cut to 254, the first would lose its extension and
    // the second would end in .mdb.
    std::string longMdb = "C:\\" + std::string(150, 'd') + "\\" + std::string(150, 'f') + ".mdb";
    std::string longTxt = "C:\\" + std::string(247, 'e') + ".mdb\\more.txt";
    ASSERT_GT(longMdb.size(), 255u);
    ASSERT_EQ(longTxt.substr(250, 4), ".mdb");

    static const struct {
        const char* what;
        int first; // index into paths below
        bool withMore;
        bool accepted;
        int selected;        // list entry selected after an accepted drop
        const char* summary; // after an accepted drop: its end, or "No File"
        const char* name;    // end of the refusal text
    } cases[] = {
        {"report.mdb", 0, false, true, -1, "Size: 5 byte", nullptr},
        {"data.MDB.zip", 1, false, false, 0, nullptr, "data.MDB.zip"},
        {"dotted folder, no extension", 2, false, false, 0, nullptr, "file"},
        {"folder named x.mdb", 3, false, true, -1, "No File", nullptr},
        {"text file first of three", 4, true, false, 0, nullptr, "notes.txt"},
        {"listed path in other case", 5, false, true, 1, "Size: 2.9 kb", nullptr},
        {"long path", 6, false, true, -1, "No File", nullptr},
        {"long path of a text file", 7, false, false, 0, nullptr, nullptr},
    };
    const std::string paths[] = {report,
                                 dir.Path() + "\\data.MDB.zip",
                                 "C:\\my.data\\file",
                                 folder,
                                 text,
                                 olderOtherCase,
                                 longMdb,
                                 longTxt};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", "C:\\Office\\MSACCESS.EXE");
        SetSz(HKEY_CURRENT_USER, kRecentKey, "a", listed);
        SetSz(HKEY_CURRENT_USER, kRecentKey, "b", older);
        SetSz(HKEY_CURRENT_USER, kRecentKey, "MRUList", "ab");
        TVessarin& w = Open();
        ASSERT_EQ(Utf8Of(w.cboDataBasePath.Text()), listed);
        ASSERT_EQ(w.cboDataBasePath.ItemIndex(), 0);
        const std::string summaryBefore = w.lblFileDateTime.Caption();
        ASSERT_NE(summaryBefore, "No File");
        w.chkExclusive.SetFocus();

        const std::string& path = paths[c.first];
        std::vector<std::string> dropped{path};
        if (c.withMore) dropped = {path, report, older};
        Drop(dropped);

        auto seen = watcher_->Seen();
        if (c.accepted) {
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(Utf8Of(w.cboDataBasePath.Text()), path) << "as dropped, whole";
            EXPECT_EQ(w.cboDataBasePath.ItemIndex(), c.selected);
            EXPECT_TRUE(w.cboDataBasePath.Focused());
            EXPECT_EQ(Selection(w.cboDataBasePath.Handle(), CB_GETEDITSEL),
                      std::make_pair(0, static_cast<int>(path.size())));
            std::string summary = w.lblFileDateTime.Caption();
            std::string end = c.summary;
            ASSERT_GE(summary.size(), end.size());
            EXPECT_EQ(summary.substr(summary.size() - end.size()), end) << summary;
        } else {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].caption, kRefusalCaption);
            std::string name = c.name ? c.name : path.substr(path.rfind('\\') + 1);
            EXPECT_EQ(seen[0].text, kRefusal + name);
            EXPECT_EQ(Utf8Of(w.cboDataBasePath.Text()), listed);
            EXPECT_EQ(w.cboDataBasePath.ItemIndex(), 0);
            EXPECT_EQ(w.lblFileDateTime.Caption(), summaryBefore);
            EXPECT_EQ(GetFocus(), w.chkExclusive.Handle());
        }
        WindowTest::TearDown();
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    }
}

TEST_F(WindowDropTest, DroppedPathsInAnyScriptAreTakenOrRefusedWhole) {
    TTempDir dir;
    const std::wstring dataBase = dir.MakeWideFile(
        L"\u0394\u03b5\u03b4\u03bf\u03bc\u03ad\u03bd\u03b1", L"\u30c7\u30fc\u30bf.mdb", 1536);
    const std::wstring readMe = L"\u8aad\u3093\u3067\u306d.txt";
    const std::wstring text = dir.MakeWideFile(L"", readMe, 1);
    static const struct {
        const char* what;
        bool dataBase;
    } cases[] = {{"database", true}, {"text file", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TVessarin& w = Open();
        w.txtAccessPath.SetText(Utf16Of("C:\\Office\\MSACCESS.EXE"));
        const std::wstring& path = c.dataBase ? dataBase : text;
        SendMessageA(w.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({path})), 0);
        Pump();

        auto seen = watcher_->Seen();
        if (c.dataBase) {
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(Utf8Of(WideWindowText(w.cboDataBasePath.Handle())), Utf8Of(dataBase));
            const std::string summary = w.lblFileDateTime.Caption();
            EXPECT_TRUE(
                summary.ends_with("            Size: 1" + Utf8Of(UserDecimalSeparator()) + "5 kb"))
                << summary;
            EXPECT_TRUE(w.cmdRun.Enabled());
        } else {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].caption, kRefusalCaption);
            EXPECT_EQ(seen[0].text, kRefusal + Utf8Of(readMe));
            EXPECT_EQ(WideWindowText(w.cboDataBasePath.Handle()), L"");
        }
        WindowTest::TearDown();
    }
}

TEST_F(WindowDropTest, AcceptedDropAppliesTheEnablingRule) {
    TTempDir dir;
    std::string report = dir.MakeFile("report.mdb", 5);
    static const struct {
        const char* access;
        bool enabled;
    } cases[] = {{"C:\\Office\\MSACCESS.EXE", true}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.access);
        TVessarin& w = Open();
        w.txtAccessPath.SetText(Utf16Of(c.access));
        ASSERT_EQ(Utf8Of(w.cboDataBasePath.Text()), "");
        ASSERT_FALSE(w.cmdRun.Enabled());
        Drop({report});
        EXPECT_EQ(Utf8Of(w.cboDataBasePath.Text()), report);
        EXPECT_EQ(w.cmdRun.Enabled(), c.enabled);
        WindowTest::TearDown();
    }
}

// A dropped path selects the recent entry that the list itself takes for the same one:
// equal but for the case of A-Z. Other letters in another case are another entry to the
// list, whatever the user's language says.
TEST_F(WindowDropTest, DroppedPathSelectsAnEntryByTheListsOwnRule) {
    TTempDir dir;
    const std::string listed = dir.Path() + "\\\xc3\x84rger.mdb"; // Ärger.mdb
    static const struct {
        const char* what;
        const char* name;
        int selected;
    } cases[] = {
        {"the same", "\xc3\x84rger.mdb", 0},
        {"A-Z in another case", "\xc3\x84RGER.MDB", 0},
        {"another letter in another case", "\xc3\xa4rger.mdb", -1}, // ärger.mdb
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetSz(HKEY_CURRENT_USER, kRecentKey, "a", listed);
        SetSz(HKEY_CURRENT_USER, kRecentKey, "MRUList", "a");
        TVessarin& w = Open();
        ASSERT_EQ(w.cboDataBasePath.ItemCount(), 1);
        w.cboDataBasePath.SetItemIndex(-1);
        Drop({dir.Path() + "\\" + c.name});
        EXPECT_EQ(w.cboDataBasePath.ItemIndex(), c.selected);
        WindowTest::TearDown();
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    }
}

// ---- browse dialogs ----

class WindowBrowseTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        personal_.SetSz(personalDir_.Path());
        programFiles_.SetSz(programFilesDir_.Path());
    }

    TDialogVisit Browse(TSpeedButton& button, const std::string& pick, int filter = -1) {
        // The dialog may have written the shell's own personal folder back.
        personal_.SetSz(personalDir_.Path());
        return WindowTest::Browse(button, Utf16Of(pick), filter);
    }

    TTempDir personalDir_, programFilesDir_, elsewhere_;
    TValueGuard personal_{HKEY_CURRENT_USER, kShellFoldersKey, "Personal"};
    // The program reads its own registry view, which is this test program's, whether
    // both are 32-bit (under WOW64 on a 64-bit system) or 64-bit.
    TValueGuard programFiles_{HKEY_LOCAL_MACHINE, kCurrentVersionKey, "ProgramFilesDir"};
};

TEST_F(WindowBrowseTest, DatabaseBrowseStartsInTheTextsFolderOrThePersonalFolder) {
    std::string existing = elsewhere_.Path() + "\\orders.mdb";
    static const struct {
        const char* what;
        int text; // 0 empty, 1 file in an existing folder, 2 bare name, 3 folder gone
        bool personal;
    } cases[] = {
        {"empty text", 0, true},
        {"existing folder", 1, false},
        {"bare file name", 2, true},
        {"folder no longer there", 3, true},
    };
    const std::string texts[] = {"", existing, "orders.mdb", elsewhere_.Path() + "\\gone\\x.mdb"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TVessarin& w = Open();
        w.cboDataBasePath.SetText(Utf16Of(texts[c.text]));
        TDialogVisit visit = Browse(w.cmdcmdBrowseAfterDBFile, "");
        ASSERT_EQ(visit.count, 1);
        EXPECT_TRUE(SamePath(visit.folder, c.personal ? personalDir_.Path() : elsewhere_.Path()))
            << visit.folder;
        EXPECT_EQ(visit.filterShown, "Microsoft Access Database (*.mdb)");
        EXPECT_EQ(Utf8Of(w.cboDataBasePath.Text()), texts[c.text]);
        WindowTest::TearDown();
    }
}

TEST_F(WindowBrowseTest, AccessBrowseStartsInProgramFilesWhateverTheAccessPath) {
    std::string access = elsewhere_.MakeFile("MSACCESS.EXE", 10);
    TVessarin& w = Open();
    w.txtAccessPath.SetText(Utf16Of(access));
    TDialogVisit visit = Browse(w.cmdBrowseAfterAccess, "");
    ASSERT_EQ(visit.count, 1);
    EXPECT_TRUE(SamePath(visit.folder, programFilesDir_.Path())) << visit.folder;
    EXPECT_EQ(visit.filterShown, "Program (*.exe)");
    EXPECT_EQ(Utf8Of(w.txtAccessPath.Text()), access);
}

TEST_F(WindowBrowseTest, ConfirmedPickLandsInTheFieldWithRuleSummaryAndFocus) {
    std::string dataBase = elsewhere_.MakeFile("picked.mdb", 5);
    std::string access = elsewhere_.MakeFile("MSACCESS.EXE", 10);
    std::string listed = elsewhere_.MakeFile("listed.mdb", 5000);
    SetSz(HKEY_CURRENT_USER, kRecentKey, "a", "");
    SetSz(HKEY_CURRENT_USER, kRecentKey, "b", listed);
    SetSz(HKEY_CURRENT_USER, kRecentKey, "MRUList", "ab");
    TVessarin& w = Open();
    ASSERT_EQ(w.cboDataBasePath.ItemIndex(), 0);
    ASSERT_FALSE(w.cmdRun.Enabled());

    // The database first: no Access path yet, so the button stays off.
    w.chkExclusive.SetFocus();
    Browse(w.cmdcmdBrowseAfterDBFile, dataBase);
    EXPECT_EQ(Utf8Of(w.cboDataBasePath.Text()), dataBase);
    EXPECT_EQ(w.cboDataBasePath.ItemIndex(), 0) << "the list selection stays";
    std::string summary = w.lblFileDateTime.Caption();
    EXPECT_EQ(summary.substr(summary.size() - 12), "Size: 5 byte") << summary;
    EXPECT_FALSE(w.cmdRun.Enabled());
    EXPECT_TRUE(w.cboDataBasePath.Focused());
    EXPECT_EQ(Selection(w.cboDataBasePath.Handle(), CB_GETEDITSEL),
              std::make_pair(0, static_cast<int>(dataBase.size())));

    // Then the Access executable: now both are given.
    w.chkExclusive.SetFocus();
    Browse(w.cmdBrowseAfterAccess, access);
    EXPECT_EQ(Utf8Of(w.txtAccessPath.Text()), access);
    EXPECT_TRUE(w.cmdRun.Enabled());
    EXPECT_TRUE(w.txtAccessPath.Focused());
    EXPECT_EQ(Selection(w.txtAccessPath.Handle(), EM_GETSEL),
              std::make_pair(0, static_cast<int>(access.size())));
    EXPECT_EQ(w.lblFileDateTime.Caption(), summary);

    // A name typed for a file that does not exist is taken too.
    std::string missing = elsewhere_.Path() + "\\new.mdb";
    Browse(w.cmdcmdBrowseAfterDBFile, missing);
    EXPECT_EQ(Utf8Of(w.cboDataBasePath.Text()), missing);
    EXPECT_EQ(w.lblFileDateTime.Caption(), "No File");
}

TEST_F(WindowBrowseTest, PickInAnyScriptIsTakenAndItsFolderOpensNextTime) {
    const std::wstring folder = L"\u0394\u03b5\u03b4\u03bf\u03bc\u03ad\u03bd\u03b1";
    const std::wstring dataBase = elsewhere_.MakeWideFile(folder, L"\u30c7\u30fc\u30bf.mdb", 1536);
    TVessarin& w = Open();
    TDialogVisit pick = Browse(w.cmdcmdBrowseAfterDBFile, Utf8Of(dataBase));
    ASSERT_EQ(pick.count, 1);
    EXPECT_EQ(Utf8Of(WideWindowText(w.cboDataBasePath.Handle())), Utf8Of(dataBase));
    const std::string summary = w.lblFileDateTime.Caption();
    EXPECT_TRUE(summary.ends_with("            Size: 1" + Utf8Of(UserDecimalSeparator()) + "5 kb"))
        << summary;

    TDialogVisit next = Browse(w.cmdcmdBrowseAfterDBFile, "");
    ASSERT_EQ(next.count, 1);
    EXPECT_TRUE(SamePath(next.folder, elsewhere_.Path() + "\\" + Utf8Of(folder))) << next.folder;
}

TEST_F(WindowBrowseTest, CancelChangesNothing) {
    std::string dataBase = elsewhere_.MakeFile("orders.mdb", 5);
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", "C:\\Office\\MSACCESS.EXE");
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase", dataBase);
    TVessarin& w = Open();
    ASSERT_TRUE(w.cmdRun.Enabled());
    const std::string summary = w.lblFileDateTime.Caption();
    static const struct {
        bool dataBase;
        const char* firstFilter;
    } cases[] = {{true, "Microsoft Access Database (*.mdb)"}, {false, "Program (*.exe)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstFilter);
        w.chkExclusive.SetFocus();
        // "All Files" picked, then cancelled: not kept for the next browse either.
        TDialogVisit visit =
            Browse(c.dataBase ? w.cmdcmdBrowseAfterDBFile : w.cmdBrowseAfterAccess, "", 1);
        ASSERT_EQ(visit.count, 1);
        EXPECT_EQ(visit.filterShown, c.firstFilter);
        EXPECT_EQ(Utf8Of(w.txtAccessPath.Text()), "C:\\Office\\MSACCESS.EXE");
        EXPECT_EQ(Utf8Of(w.cboDataBasePath.Text()), dataBase);
        EXPECT_EQ(w.lblFileDateTime.Caption(), summary);
        EXPECT_TRUE(w.cmdRun.Enabled());
        EXPECT_EQ(GetFocus(), w.chkExclusive.Handle());
    }
}

TEST_F(WindowBrowseTest, FilterOfTheLastConfirmedPickCarriesToTheNextBrowse) {
    std::string dataBase = elsewhere_.MakeFile("orders.dat", 5);
    std::string access = elsewhere_.MakeFile("MSACCESS.EXE", 10);
    TVessarin& w = Open();
    TDialogVisit first = Browse(w.cmdcmdBrowseAfterDBFile, dataBase, 1);
    EXPECT_EQ(first.filterShown, "Microsoft Access Database (*.mdb)");
    ASSERT_EQ(Utf8Of(w.cboDataBasePath.Text()), dataBase);

    // Picked under "All Files": the Access browse opens with it, and a pick under the
    // first filter brings that back.
    TDialogVisit second = Browse(w.cmdBrowseAfterAccess, access, 0);
    EXPECT_EQ(second.filterShown, "All Files (*.*)");
    ASSERT_EQ(Utf8Of(w.txtAccessPath.Text()), access);
    TDialogVisit third = Browse(w.cmdcmdBrowseAfterDBFile, "");
    EXPECT_EQ(third.filterShown, "Microsoft Access Database (*.mdb)");
}

} // namespace
