// A copy of quillora.exe in a folder with planted DLLs: copies of a DLL of ours that
// leaves a marker when it is loaded, named as system DLLs that the browse dialog brings
// in. Wine is told to search those names for this copy as Windows searches a name
// outside its known-DLL list: beside the program first. Each must still come from the
// system folder.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver.h"

using namespace e2e;

namespace {

const char* const kCopyName = "quillora_planted.exe";
const std::string kAppDefaults = std::string("Software\\Wine\\AppDefaults\\") + kCopyName;

const struct {
    const char* dll;
    const char* why;
} kPlanted[] = {
    // The program loads it by its full path.
    {"comdlg32.dll", "the dialog's own DLL"},
    // Imported by bare name by winspool.drv, which comdlg32.dll imports: only the
    // process's restricted DLL search keeps it from the program's folder.
    {"compstui.dll", "a DLL that the dialog's DLLs import by name"},
};

class PlantedDll : public ::testing::Test {
  protected:
    void SetUp() override {
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        for (const auto& planted : kPlanted) {
            std::string name = planted.dll;
            name.resize(name.size() - 4); // the override names a DLL without ".dll"
            SetSz(HKEY_CURRENT_USER, kAppDefaults + "\\DllOverrides", name, "native,builtin");
        }
    }
    void TearDown() override {
        DeleteTree(HKEY_CURRENT_USER, kAppDefaults);
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    }
};

// Full paths of the modules of that file name loaded in the process.
std::vector<std::string> LoadedModules(HANDLE process, const std::string& name) {
    std::vector<HMODULE> modules(1024);
    DWORD needed = 0;
    if (!EnumProcessModules(process, modules.data(),
                            static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed))
        return {};
    modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
    std::vector<std::string> found;
    for (HMODULE module : modules) {
        char path[MAX_PATH];
        DWORD n = GetModuleFileNameExA(process, module, path, MAX_PATH);
        if (n == 0) continue;
        const std::string full(path, n);
        if (lstrcmpiA(full.substr(full.find_last_of('\\') + 1).c_str(), name.c_str()) == 0)
            found.push_back(full);
    }
    return found;
}

} // namespace

TEST_F(PlantedDll, BrowseDialogTakesItsDllsFromTheSystemFolder) {
    TTempFolder folder;
    const std::string exe = folder.Path() + "\\" + kCopyName;
    ASSERT_TRUE(CopyFileA(QuilloraExe().c_str(), exe.c_str(), FALSE));
    for (const auto& planted : kPlanted)
        ASSERT_TRUE(CopyFileA(WindowsPath(QUILLORA_PLANTCHECK_DLL).c_str(),
                              (folder.Path() + "\\" + planted.dll).c_str(), FALSE));

    TStartOptions options;
    options.exe = exe;
    TQuilloraProcess program("", options);
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    // The database browse button (24 x 21 at 400, 76 at 96 pixels per inch).
    ClickAt(window, POINT{412, 86});
    HWND dialog = nullptr;
    EXPECT_TRUE(WaitUntil(
        [&] {
            for (HWND w : TopLevelWindows(program.ProcessId(), "#32770"))
                if (IsWindowVisible(w)) dialog = w;
            return dialog != nullptr;
        },
        15000))
        << "no browse dialog was shown";

    const std::string plantedFolder = folder.Path() + "\\";
    for (const auto& planted : kPlanted) {
        SCOPED_TRACE(std::string(planted.dll) + ", " + planted.why);
        EXPECT_FALSE(FileExists(plantedFolder + planted.dll + ".loaded"))
            << "the DLL beside the program ran";
        // The name is one the dialog needs, so the plant lay in its way.
        const std::vector<std::string> loaded = LoadedModules(program.Handle(), planted.dll);
        EXPECT_FALSE(loaded.empty()) << "the program did not load a DLL of that name";
        for (const std::string& path : loaded)
            EXPECT_NE(
                lstrcmpiA(path.substr(0, plantedFolder.size()).c_str(), plantedFolder.c_str()), 0)
                << path;
    }
    if (dialog) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
}
