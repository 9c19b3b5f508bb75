// The window's start-up from the stored settings, the enabling rule, the summary
// line and closing, driven in-process against the prefix's registry.
#include "WindowFixture.h"

#include "Application.h"

namespace {

const char* const kAppPathKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MSACCESS.EXE";

class WindowStartupTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        DeleteTree(HKEY_LOCAL_MACHINE, kAppPathKey, KEY_WOW64_64KEY);
        DeleteTree(HKEY_LOCAL_MACHINE, kAppPathKey, KEY_WOW64_32KEY);
    }
    void TearDown() override {
        WindowTest::TearDown();
        DeleteTree(HKEY_LOCAL_MACHINE, kAppPathKey, KEY_WOW64_64KEY);
        DeleteTree(HKEY_LOCAL_MACHINE, kAppPathKey, KEY_WOW64_32KEY);
    }
    HWND ComboEdit() { return form_->cboDataBasePath.EditHandle(); }
};

TEST_F(WindowStartupTest, FirstStartTakesTheRegisteredAccessOrNothing) {
    TTempDir dir;
    std::string access = dir.MakeFile("MSACCESS.EXE", 10);
    static const struct {
        const char* what;
        bool registered;
    } cases[] = {{"Access registered", true}, {"Access not registered", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.registered)
            SetSz(HKEY_LOCAL_MACHINE, kAppPathKey, "", access);
        else
            DeleteTree(HKEY_LOCAL_MACHINE, kAppPathKey);
        TVessarin& w = Open();
        EXPECT_EQ(Utf8Of(w.txtAccessPath.Text()), c.registered ? access : "");
        EXPECT_EQ(Utf8Of(w.cboDataBasePath.Text()), "");
        EXPECT_FALSE(w.cmdRun.Enabled());
        EXPECT_EQ(w.lblFileDateTime.Caption(), "No File");
        EXPECT_EQ(w.lblVersion.Caption(), "Version 1.7 (build 510)");
        EXPECT_TRUE(watcher_->Seen().empty());
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey)) << "loading creates nothing";
        WindowTest::TearDown();
    }
}

TEST_F(WindowStartupTest, StoredSettingsAndRecentListFillTheWindow) {
    static const struct {
        const char* what;
        const char* mruList; // nullptr: no order value
        const char* runTime;
        const char* exclusive;
        const char* expectedText;
        int expectedItems;
        bool runTimeChecked, exclusiveChecked;
    } cases[] = {
        {"list present", "ba", "1", "0", "C:\\newest.mdb", 2, true, false},
        {"list without order value", nullptr, " 1", "1", "C:\\current.mdb", 0, false, true},
        {"empty order value", "", "yes", "", "", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", "C:\\Office\\MSACCESS.EXE");
        SetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase", "C:\\current.mdb");
        SetSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsRunTime", c.runTime);
        SetSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsExclusive", c.exclusive);
        SetSz(HKEY_CURRENT_USER, kRecentKey, "a", "C:\\older.mdb");
        SetSz(HKEY_CURRENT_USER, kRecentKey, "b", "C:\\newest.mdb");
        if (c.mruList) SetSz(HKEY_CURRENT_USER, kRecentKey, "MRUList", c.mruList);

        TVessarin& w = Open();
        EXPECT_EQ(Utf8Of(w.txtAccessPath.Text()), "C:\\Office\\MSACCESS.EXE");
        EXPECT_EQ(Utf8Of(w.cboDataBasePath.Text()), c.expectedText);
        EXPECT_EQ(w.cboDataBasePath.ItemCount(), c.expectedItems);
        EXPECT_EQ(w.chkRunAsRunTime.Checked(), c.runTimeChecked);
        EXPECT_EQ(w.chkExclusive.Checked(), c.exclusiveChecked);
        EXPECT_EQ(w.cmdRun.Enabled(), *c.expectedText != '\0');
        EXPECT_EQ(w.lblFileDateTime.Caption(), "No File");
        EXPECT_EQ(SendMessageA(w.cboDataBasePath.Handle(), CB_GETDROPPEDWIDTH, 0, 0), 450);
        EXPECT_TRUE(GetWindowLongPtrA(w.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
        WindowTest::TearDown();
    }
}

TEST_F(WindowStartupTest, TypingIntoTheDatabaseBoxFollowsEveryKey) {
    TTempDir dir;
    std::string file = dir.MakeFile("t.mdb", 500);
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", "C:\\a.exe");
    TVessarin& w = Open();
    ASSERT_FALSE(w.cmdRun.Enabled());
    w.cboDataBasePath.SetFocus();

    TypeInto(ComboEdit(), file.substr(0, 1));
    EXPECT_TRUE(w.cmdRun.Enabled());
    EXPECT_EQ(w.lblFileDateTime.Caption(), "No File");
    TypeInto(ComboEdit(), file.substr(1));
    EXPECT_EQ(Utf8Of(w.cboDataBasePath.Text()), file);
    std::string summary = w.lblFileDateTime.Caption();
    EXPECT_NE(summary, "No File");
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '\t'), 1);
    EXPECT_NE(summary.find("\t  "), std::string::npos);
    EXPECT_EQ(summary.substr(summary.size() - 26), "            Size: 500 byte");

    // Deleting back to nothing: the summary follows each key, then the button goes off.
    TypeInto(ComboEdit(), "\b");
    EXPECT_EQ(w.lblFileDateTime.Caption(), "No File");
    TypeInto(ComboEdit(), std::string(file.size() - 2, '\b'));
    EXPECT_TRUE(w.cmdRun.Enabled());
    TypeInto(ComboEdit(), "\b");
    EXPECT_EQ(Utf8Of(w.cboDataBasePath.Text()), "");
    EXPECT_FALSE(w.cmdRun.Enabled());
}

TEST_F(WindowStartupTest, TextSetByTheProgramRaisesNoChangeOfTheBox) {
    TTempDir dir;
    std::string file = dir.MakeFile("t.mdb", 10);
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", "C:\\a.exe");
    TVessarin& w = Open();
    w.cboDataBasePath.SetText(Utf16Of(file));
    Pump();
    EXPECT_EQ(w.lblFileDateTime.Caption(), "No File");
    EXPECT_FALSE(w.cmdRun.Enabled());
}

TEST_F(WindowStartupTest, AccessPathChangesApplyTheRuleButLeaveTheSummary) {
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", "C:\\a.exe");
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase", "   ");
    TVessarin& w = Open();
    EXPECT_TRUE(w.cmdRun.Enabled()) << "a text of blanks counts as given";
    w.lblFileDateTime.SetCaption("marker");
    w.txtAccessPath.SetFocus();
    SendMessageA(w.txtAccessPath.Handle(), EM_SETSEL, 0, -1);
    TypeInto(w.txtAccessPath.Handle(), "\b");
    EXPECT_EQ(Utf8Of(w.txtAccessPath.Text()), "");
    EXPECT_FALSE(w.cmdRun.Enabled());
    EXPECT_EQ(w.lblFileDateTime.Caption(), "marker");
}

TEST_F(WindowStartupTest, PickingFromTheListAppliesTheRuleAndTheSummary) {
    TTempDir dir;
    std::string file = dir.MakeFile("picked.mdb", 2048);
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", "C:\\a.exe");
    SetSz(HKEY_CURRENT_USER, kRecentKey, "a", "");
    SetSz(HKEY_CURRENT_USER, kRecentKey, "b", file);
    SetSz(HKEY_CURRENT_USER, kRecentKey, "MRUList", "ab");
    TVessarin& w = Open();
    ASSERT_EQ(Utf8Of(w.cboDataBasePath.Text()), "");
    ASSERT_FALSE(w.cmdRun.Enabled());
    w.cboDataBasePath.SetFocus();
    Key(VK_DOWN);
    EXPECT_EQ(Utf8Of(w.cboDataBasePath.Text()), file);
    EXPECT_TRUE(w.cmdRun.Enabled());
    std::string summary = w.lblFileDateTime.Caption();
    EXPECT_EQ(summary.substr(summary.size() - 10), "Size: 2 kb") << summary;
}

TEST_F(WindowStartupTest, NonTextAccessPathStopsStartUpWithAnErrorBox) {
    SetDword(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", 7);
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase", "C:\\x.mdb");
    SetSz(HKEY_CURRENT_USER, kRecentKey, "a", "C:\\listed.mdb");
    SetSz(HKEY_CURRENT_USER, kRecentKey, "MRUList", "a");
    TVessarin& w = Open();
    auto seen = watcher_->Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Quillora");
    EXPECT_EQ(seen[0].text, "Invalid data type for 'AccessPath'");
    EXPECT_TRUE(IsWindowVisible(w.Handle()));
    EXPECT_FALSE(w.cmdRun.Enabled());
    EXPECT_EQ(w.cboDataBasePath.ItemCount(), 0) << "the recent list is not loaded";
    EXPECT_EQ(w.lblFileDateTime.Caption(), "-");
    EXPECT_EQ(w.lblVersion.Caption(), "Version");
    EXPECT_FALSE(GetWindowLongPtrA(w.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

TEST_F(WindowStartupTest, ClosingStoresNothing) {
    static const struct {
        const char* how;
        int way;
    } cases[] = {{"Close button", 0}, {"Esc", 1}, {"close box", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", "C:\\a.exe");
        SetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase", "C:\\b.mdb");
        TVessarin& w = Open();
        w.txtAccessPath.SetText(Utf16Of("C:\\other.exe"));
        w.cboDataBasePath.SetText(Utf16Of("C:\\other.mdb"));
        w.chkExclusive.SetChecked(true);
        if (c.way == 0) SendMessageA(w.cmdClose.Handle(), BM_CLICK, 0, 0);
        if (c.way == 1) Key(VK_ESCAPE);
        if (c.way == 2) SendMessageA(w.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
        EXPECT_FALSE(WindowExists());
        EXPECT_EQ(GetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath"), "C:\\a.exe");
        EXPECT_EQ(GetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase"), "C:\\b.mdb");
        EXPECT_EQ(GetSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsExclusive"), "");
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kRecentKey));
        WindowTest::TearDown();
    }
}

} // namespace

TEST_F(WindowStartupTest, EveryWindowOfTheClassKeepsALiveIcon) {
    // The class is registered with the first window's icon; later windows of the
    // process show the same class icon after the first has gone.
    for (int window = 1; window <= 2; ++window) {
        SCOPED_TRACE(window);
        TVessarin& w = Open();
        auto icon = reinterpret_cast<HICON>(GetClassLongPtrA(w.Handle(), GCLP_HICON));
        ICONINFO info{};
        ASSERT_TRUE(icon && GetIconInfo(icon, &info));
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        WindowTest::TearDown();
    }
}
