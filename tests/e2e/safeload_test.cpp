// A copy of quillora.exe in a folder with a planted comdlg32.dll (a DLL of ours that
// leaves a marker when it is loaded). Wine is told to search that name for this copy as
// Windows searches a name outside its known-DLL list: beside the program first. The
// browse dialog must still come from the system folder.
#include <gtest/gtest.h>

#include "ControlIds.h"
#include "Driver.h"

using namespace e2e;

namespace {

const char* const kCopyName = "quillora_planted.exe";
const std::string kOverrides =
    std::string("Software\\Wine\\AppDefaults\\") + kCopyName + "\\DllOverrides";

class PlantedDll : public ::testing::Test {
  protected:
    void SetUp() override {
        DeleteKeyTree(kQuilloraKey);
        ASSERT_TRUE(WriteString(kOverrides, "comdlg32", "native,builtin"));
    }
    void TearDown() override {
        DeleteKeyTree(std::string("Software\\Wine\\AppDefaults\\") + kCopyName);
        DeleteKeyTree(kQuilloraKey);
    }
};

} // namespace

TEST_F(PlantedDll, BrowseDialogTakesComdlg32FromTheSystemFolder) {
    TTempFolder folder;
    const std::string exe = folder.Path() + "\\" + kCopyName;
    const std::string planted = folder.Path() + "\\comdlg32.dll";
    ASSERT_TRUE(CopyFileA(QuilloraExe().c_str(), exe.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(WindowsPath(QUILLORA_PLANTCHECK_DLL).c_str(), planted.c_str(), FALSE));

    TStartOptions options;
    options.exe = exe;
    TQuilloraProcess program("", options);
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    // A click in the middle of the database browse button (24 x 21 at 96 pixels per inch).
    HWND browse = program.Control(idCmdBrowseAfterDBFile);
    ASSERT_NE(browse, nullptr);
    const LPARAM at = MAKELPARAM(12, 10);
    PostMessageA(browse, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(browse, WM_LBUTTONUP, 0, at);
    HWND dialog = nullptr;
    EXPECT_TRUE(WaitUntil(
        [&] {
            for (HWND w : TopLevelWindows(program.ProcessId(), "#32770"))
                if (IsWindowVisible(w)) dialog = w;
            return dialog != nullptr;
        },
        15000))
        << "no browse dialog was shown";
    EXPECT_FALSE(FileExists(planted + ".loaded")) << "the comdlg32.dll beside the program ran";
    if (dialog) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
}
