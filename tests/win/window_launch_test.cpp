// Starting Microsoft Access from the window: the silent stops, the shell's failure, a
// successful start with what Access receives and what is stored, and an error while
// storing. A stand-in for Access records the command line it is started with.
#include "WindowFixture.h"

#include "ControlIds.h"
#include "Driver.h"

#include <optional>

namespace {

// A copy of the stand-in for Microsoft Access, with a folder beside it for the test's
// own files.
struct TStandIn {
    TTempDir dir;
    e2e::TFakeAccess access;
    const std::string& Path() const { return access.Path(); }
    std::optional<std::string> CommandLine() const { return access.CommandLine(); }
    std::optional<std::string> WaitForCommandLine() const { return access.WaitForCommandLine(); }
    void Reset() const { access.Reset(); }
};

// What follows the program's own quoted path on a command line, which must name the
// stand-in; the shell puts one blank between the two when there are parameters.
std::string ParametersOf(const std::string& commandLine, const std::string& program) {
    std::string quoted = "\"" + program + "\"";
    EXPECT_EQ(lstrcmpiA(commandLine.substr(0, quoted.size()).c_str(), quoted.c_str()), 0)
        << commandLine;
    return commandLine.size() > quoted.size() ? commandLine.substr(quoted.size()) : "";
}

// The same for the command line in UTF-16.
std::wstring WideParametersOf(const std::wstring& commandLine, const std::string& program) {
    std::wstring quoted = L"\"" + Utf16Of(program) + L"\"";
    EXPECT_EQ(lstrcmpiW(commandLine.substr(0, quoted.size()).c_str(), quoted.c_str()), 0)
        << Utf8Of(commandLine);
    return commandLine.size() > quoted.size() ? commandLine.substr(quoted.size()) : L"";
}

class WindowLaunchTest : public WindowTest {
  protected:
    // The window with both paths and both switches as the user left them; the
    // enabling rule applied as after typing.
    TVessarin& OpenWith(const std::string& access, const std::string& dataBase,
                        bool runTime = false, bool exclusive = false) {
        TVessarin& w = Open();
        w.txtAccessPath.SetText(Utf16Of(access));
        w.cboDataBasePath.SetText(Utf16Of(dataBase));
        w.chkRunAsRunTime.SetChecked(runTime);
        w.chkExclusive.SetChecked(exclusive);
        w.ApplyEnablingRule();
        return w;
    }
    // The click of a button as the button reports it to the window; the handler is
    // reached whatever the enabling rule says.
    void Press(TButton& button) {
        SendMessageA(form_->Handle(), WM_COMMAND, MAKEWPARAM(button.Id(), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button.Handle()));
        Pump();
    }
    void ExpectNothingHappened(const char* what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(WindowExists());
        auto seen = watcher_->Seen();
        EXPECT_TRUE(seen.empty()) << (seen.empty() ? "" : seen[0].text);
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey)) << "nothing stored";
    }
};

TEST_F(WindowLaunchTest, MissingFilesStopSilently) {
    TStandIn access;
    const TTempDir& dir = access.dir;
    std::string dataBase = dir.MakeFile("orders.mdb", 10);
    std::string folder = dir.MakeDir("folder.mdb");
    static const struct {
        const char* what;
        int accessKind;   // 0 the stand-in, 1 empty, 2 missing, 3 a folder, 4 blanks
        int dataBaseKind; // 0 an existing file, 1 empty, 2 missing, 3 a folder, 4 blanks
        bool runAccessButton;
    } cases[] = {
        {"Access path empty", 1, 0, false},
        {"Access path missing", 2, 0, false},
        {"Access path a folder", 3, 0, false},
        {"Access path blanks", 4, 0, false},
        {"Run Access, Access path empty", 1, 0, true},
        {"Run Access, Access path missing", 2, 0, true},
        {"Run Access, Access path a folder", 3, 0, true},
        {"Run Access, Access path blanks", 4, 0, true},
        {"database missing", 0, 2, false},
        {"database empty", 0, 1, false},
        {"database a folder", 0, 3, false},
        {"database blanks", 0, 4, false},
    };
    auto pathOf = [&](int kind, const std::string& existing, const std::string& missing) {
        switch (kind) {
        case 0: return existing;
        case 1: return std::string();
        case 2: return missing;
        case 3: return folder;
        default: return std::string("   ");
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TVessarin& w = OpenWith(pathOf(c.accessKind, access.Path(), dir.Path() + "\\none.exe"),
                                pathOf(c.dataBaseKind, dataBase, dir.Path() + "\\none.mdb"), true);
        Press(c.runAccessButton ? w.cmdRunAccess : w.cmdRun);
        ExpectNothingHappened(c.what);
        WindowTest::TearDown();
    }
    // Anything started would have written its record by now.
    Sleep(2000);
    EXPECT_EQ(access.CommandLine(), std::nullopt);
}

TEST_F(WindowLaunchTest, DeviceNamesAreNoFilesAndStartNothing) {
    TStandIn access;
    std::string dataBase = access.dir.MakeFile("orders.mdb", 10);
    const struct {
        const char* what;
        std::string accessPath, dataBasePath;
    } cases[] = {
        {"NUL", access.Path(), "NUL"},
        {"con in lower case", access.Path(), "con"},
        {"a serial port", access.Path(), "COM1"},
        {"a printer port with an extension", access.Path(), "LPT1.mdb"},
        {"the null device in a folder", access.Path(), access.dir.Path() + "\\nul.mdb"},
        {"the device namespace", access.Path(), "\\\\.\\NUL"},
        {"Access path a device", "NUL", dataBase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TVessarin& w = OpenWith(c.accessPath, c.dataBasePath, true);
        w.ShowFileInfo();
        Pump();
        if (c.dataBasePath != dataBase) {
            EXPECT_EQ(w.lblFileDateTime.Caption(), "No File");
        }
        ASSERT_TRUE(w.cmdRun.Enabled());
        w.cboDataBasePath.SetFocus();
        Key(VK_RETURN);
        ExpectNothingHappened(c.what);
        WindowTest::TearDown();
    }
    Sleep(2000);
    EXPECT_EQ(access.CommandLine(), std::nullopt);
}

TEST_F(WindowLaunchTest, DatabasePathWithADoubleQuoteNeverReachesTheShell) {
    TStandIn access;
    std::string dataBase = access.dir.MakeFile("orders.mdb", 10);
    const std::string cases[] = {
        "\"" + dataBase + "\"",
        dataBase + "\" /excl",
        dataBase + "\" \"" + dataBase,
        dataBase + "\"",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        TVessarin& w = OpenWith(access.Path(), text);
        ASSERT_TRUE(w.cmdRun.Enabled());
        SendMessageA(w.cmdRun.Handle(), BM_CLICK, 0, 0);
        Pump();
        ExpectNothingHappened("quoted");
        WindowTest::TearDown();
    }
    Sleep(2000);
    EXPECT_EQ(access.CommandLine(), std::nullopt);
}

TEST_F(WindowLaunchTest, ShellFailureShowsTheErrorBoxAndASecondPressWorks) {
    TStandIn access;
    std::string dataBase = access.dir.MakeFile("orders.mdb", 10);
    std::string unknown = access.dir.MakeFile("x.qqq", 10);
    TVessarin& w = OpenWith(unknown, dataBase, true);
    SendMessageA(w.cmdRun.Handle(), BM_CLICK, 0, 0);
    Pump();
    auto seen = watcher_->Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Error");
    EXPECT_EQ(seen[0].text, "Cannot run MS Access. Check settings.");
    EXPECT_TRUE(WindowExists());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey)) << "nothing stored";
    EXPECT_EQ(Utf8Of(w.txtAccessPath.Text()), unknown);
    EXPECT_EQ(Utf8Of(w.cboDataBasePath.Text()), dataBase);

    // Mended, the same press starts Access.
    watcher_->Clear();
    w.txtAccessPath.SetText(Utf16Of(access.Path()));
    SendMessageA(w.cmdRun.Handle(), BM_CLICK, 0, 0);
    Pump();
    auto line = access.WaitForCommandLine();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(ParametersOf(*line, access.Path()), " \"" + dataBase + "\" /runtime");
    EXPECT_FALSE(WindowExists());
    EXPECT_TRUE(watcher_->Seen().empty());
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath"), access.Path());
}

TEST_F(WindowLaunchTest, OpenDatabaseHandsThePathAndSwitchesToAccessAndStoresTheChoices) {
    static const struct {
        bool runTime, exclusive;
        const char* switches;
        const char* runTimeValue;
        const char* exclusiveValue;
    } cases[] = {
        {false, false, "", "0", "0"},
        {true, false, " /runtime", "1", "0"},
        {false, true, " /excl", "0", "1"},
        {true, true, " /runtime /excl", "1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches);
        TStandIn access;
        // A blank in the path stays inside the quotes.
        std::string dataBase = access.dir.MakeDir("my data") + "\\orders.mdb";
        access.dir.MakeFile("my data\\orders.mdb", 10);
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);

        TVessarin& w = OpenWith(access.Path(), dataBase, c.runTime, c.exclusive);
        ASSERT_TRUE(w.cmdRun.Enabled());
        SendMessageA(w.cmdRun.Handle(), BM_CLICK, 0, 0);
        Pump();

        auto line = access.WaitForCommandLine();
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(ParametersOf(*line, access.Path()),
                  " \"" + dataBase + "\"" + std::string(c.switches));
        EXPECT_FALSE(WindowExists());
        EXPECT_TRUE(watcher_->Seen().empty());
        EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath"), access.Path());
        EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase"), dataBase);
        EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsRunTime"), c.runTimeValue);
        EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsExclusive"), c.exclusiveValue);
        EXPECT_EQ(e2e::NewestRecent(), dataBase);
        WindowTest::TearDown();
    }
}

TEST_F(WindowLaunchTest, StoredPathInAnyScriptIsShownOpenedAndStoredBack) {
    static const struct {
        const char* what;
        const wchar_t* folder;
        const wchar_t* name;
    } cases[] = {
        {"Greek folder, Japanese name", L"\u0394\u03b5\u03b4\u03bf\u03bc\u03ad\u03bd\u03b1",
         L"\u30c7\u30fc\u30bf.mdb"},
        // As an earlier version wrote it from code page 1252: the registry keeps every
        // string in UTF-16, whatever code page the writer had.
        {"written from an ANSI code page", L"", L"caf\u00e9.mdb"},
        {"German letters", L"Gr\u00f6\u00dfe", L"Gr\u00f6\u00dfe.mdb"},
    };
    const SYSTEMTIME written = {2023, 12, 0, 15, 14, 37, 0, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TStandIn access;
        const std::wstring dataBase = access.dir.MakeWideFile(c.folder, c.name, 1536);
        SetLastWriteLocal(dataBase, written);
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", access.Path());
        SetSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsRunTime", "1");
        SetWideSz(HKEY_CURRENT_USER, kSettingsKey, L"CurrentDataBase", dataBase);

        TVessarin& w = Open();
        EXPECT_EQ(Utf8Of(WideWindowText(w.cboDataBasePath.Handle())), Utf8Of(dataBase));
        EXPECT_EQ(Utf16Of(w.lblFileDateTime.Caption()),
                  ExpectedSummary(written, L"1" + UserDecimalSeparator() + L"5 kb"));
        ASSERT_TRUE(w.cmdRun.Enabled());
        w.cboDataBasePath.SetFocus();
        Key(VK_RETURN);

        auto line = access.access.WaitForWideCommandLine();
        ASSERT_TRUE(line.has_value()) << "Access was not started";
        EXPECT_EQ(Utf8Of(WideParametersOf(*line, access.Path())),
                  Utf8Of(L" \"" + dataBase + L"\" /runtime"));
        EXPECT_FALSE(WindowExists());
        EXPECT_EQ(GetWideSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase"), dataBase);
        auto order = GetWideSz(HKEY_CURRENT_USER, kRecentKey, "MRUList");
        ASSERT_TRUE(order.has_value() && !order->empty());
        EXPECT_EQ(GetWideSz(HKEY_CURRENT_USER, kRecentKey, Utf8Of(order->substr(0, 1)).c_str()),
                  dataBase);
        WindowTest::TearDown();
    }
}

TEST_F(WindowLaunchTest, RunAccessStartsWithoutParametersAndStoresTheDatabaseText) {
    TStandIn access;
    std::string existing = access.dir.MakeFile("orders.mdb", 10);
    const std::string cases[] = {"", access.dir.Path() + "\\missing.mdb", existing};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        access.Reset();
        TVessarin& w = OpenWith(access.Path(), text, false, true);
        SendMessageA(w.cmdRunAccess.Handle(), BM_CLICK, 0, 0);
        Pump();

        auto line = access.WaitForCommandLine();
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(ParametersOf(*line, access.Path()), "") << "no parameters at all";
        EXPECT_FALSE(WindowExists());
        EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath"), access.Path());
        EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase"), text);
        EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsRunTime"), "0");
        EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsExclusive"), "1");
        EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kRecentKey, "MRUList"), "a");
        EXPECT_EQ(e2e::NewestRecent(), text) << "the text, even empty, is the newest entry";
        WindowTest::TearDown();
    }
}

TEST_F(WindowLaunchTest, StoringErrorAfterAStartIsShownAndTheWindowStays) {
    TStandIn access;
    std::string dataBase = access.dir.MakeFile("orders.mdb", 10);
    // The recent list cannot be searched: an entry that is not text.
    SetDword(HKEY_CURRENT_USER, kRecentKey, "a", 1);
    TVessarin& w = OpenWith(access.Path(), dataBase, true);
    ASSERT_TRUE(watcher_->Seen().empty()) << "loading reads no entry without an order";
    SendMessageA(w.cmdRun.Handle(), BM_CLICK, 0, 0);
    Pump();

    auto line = access.WaitForCommandLine();
    ASSERT_TRUE(line.has_value()) << "Access was started before the settings were stored";
    EXPECT_EQ(ParametersOf(*line, access.Path()), " \"" + dataBase + "\" /runtime");
    auto seen = watcher_->Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Quillora");
    EXPECT_EQ(seen[0].text, "Invalid data type for 'a'");
    EXPECT_TRUE(WindowExists());
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath"), access.Path());
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase"), dataBase);
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsRunTime"), "1");
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kSettingsKey, "RunAsExclusive"), "0");
    EXPECT_EQ(FindSz(HKEY_CURRENT_USER, kRecentKey, "MRUList"), std::nullopt);
}

} // namespace
