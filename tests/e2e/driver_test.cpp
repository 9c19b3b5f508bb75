// The driver's own parts that other tests rely on to see what they cannot see
// directly: window creation, message boxes, the stand-in for Microsoft Access.
#include "ControlIds.h"
#include "Driver.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <algorithm>
#include <thread>

using namespace e2e;

namespace {

// The watch that proves "no window was created" must see a window that is created.
TEST(Driver, WindowCreationWatchSeesTheLauncherWindowCreated) {
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    TQuilloraProcess program;
    ASSERT_TRUE(program.Start("", TStartOptions::Suspended()));
    TWindowCreationWatch watch(program.ProcessId());
    ASSERT_TRUE(watch.Active());
    program.Resume();
    ASSERT_NE(program.WaitForWindow(), nullptr);

    const auto& created = watch.Created();
    EXPECT_NE(std::find(created.begin(), created.end(), kWindowClass), created.end());

    PostMessageA(program.Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
}

// The control helpers work the real window from outside: text in and out, typing,
// clicks, check and enabled states, the focus, keys.
TEST(Driver, WorksTheWindowsControlsFromOutside) {
    DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    TQuilloraProcess program("");
    ASSERT_NE(program.WaitForWindow(), nullptr);
    HWND access = program.Control(idTxtAccessPath);
    HWND dataBase = program.Control(idCboDataBasePath);
    HWND runTime = program.Control(idChkRunAsRunTime);
    HWND run = program.Control(idCmdRun);
    ASSERT_TRUE(access && dataBase && runTime && run);

    // The focus starts in the database box, that is in its edit field.
    // Activation reaches the window a moment after it shows on a busy machine.
    HWND focus = nullptr;
    WaitUntil([&] { return GetParent(focus = program.Focused()) == dataBase; }, 5000);
    EXPECT_EQ(GetParent(focus), dataBase)
        << "focus on a " << ClassName(focus) << (focus == program.Window() ? ", the window" : "");
    EXPECT_FALSE(IsEnabled(run));

    ASSERT_TRUE(SetText(access, "C:\\Office\\MSACCESS.EXE"));
    EXPECT_EQ(Text(access), "C:\\Office\\MSACCESS.EXE");
    TypeChars(focus, "d.mdb");
    // The keys are posted: wait until the last one has been typed.
    EXPECT_TRUE(WaitUntil([&] { return Text(dataBase) == "d.mdb"; }, 10000));
    EXPECT_TRUE(IsEnabled(run));

    EXPECT_FALSE(IsChecked(runTime));
    Click(runTime);
    EXPECT_TRUE(WaitUntil([&] { return IsChecked(runTime); }, 10000));

    PressKey(program.Focused(), VK_ESCAPE);
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettingsKey)) << "closing stores nothing";
}

TEST(Driver, MessageBoxWatcherRecordsAndClosesBoxes) {
    static const struct {
        const char* caption;
        const char* text;
        UINT flags;
        int closeCommand;
    } cases[] = {
        {"Error", "Cannot run MS Access. Check settings.", MB_OK | MB_ICONERROR, IDOK},
        {"Wrong fileextension\xc2\xa8", "Only Microsoft Access(.MDB) files allowed.\r\rdata.zip",
         MB_OK | MB_ICONINFORMATION, IDOK},
        {"Question", "Go on?", MB_OKCANCEL, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        TMessageBoxWatcher watcher(GetCurrentProcessId(), c.closeCommand);
        int answer = 0;
        // The watcher keeps what it saw in UTF-8, as the cases are written.
        std::thread box([&] {
            answer =
                MessageBoxW(nullptr, Utf16Of(c.text).c_str(), Utf16Of(c.caption).c_str(), c.flags);
        });
        bool seen = watcher.WaitForBoxes(1, 10000);
        box.join();

        ASSERT_TRUE(seen);
        auto boxes = watcher.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(answer, c.closeCommand);
    }
}

TEST(Driver, FakeAccessRecordsExactlyItsCommandLine) {
    TFakeAccess access;
    ASSERT_TRUE(FileExists(access.Path()));
    EXPECT_EQ(access.CommandLine(), std::nullopt);

    std::string line = "\"" + access.Path() + "\" \"C:\\my data\\orders.mdb\" /runtime /excl";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessA(access.Path().c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &si, &pi));
    DWORD code = 1;
    WaitForSingleObject(pi.hProcess, 10000);
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);

    EXPECT_EQ(code, 0u);
    EXPECT_EQ(access.CommandLine(), line);
    access.Reset();
    EXPECT_EQ(access.CommandLine(), std::nullopt);
}

// What Microsoft Access receives when the program starts it through the shell: the
// quoted program path, then the parameter text as given.
TEST(Driver, FakeAccessStartedThroughTheShellGetsTheParametersVerbatim) {
    static const struct {
        const char* parameters;
        const char* expectedTail;
    } cases[] = {
        {"\"C:\\my data\\orders.mdb\" /runtime", " \"C:\\my data\\orders.mdb\" /runtime"},
        {"\"Z:\\x.mdb\"", " \"Z:\\x.mdb\""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        TFakeAccess access;
        auto result = reinterpret_cast<INT_PTR>(
            ShellExecuteA(nullptr, "open", access.Path().c_str(), c.parameters, nullptr, SW_SHOW));
        ASSERT_GT(result, 32);
        EXPECT_EQ(access.WaitForCommandLine(), "\"" + access.Path() + "\"" + c.expectedTail);
    }
}

} // namespace
