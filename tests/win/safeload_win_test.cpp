// DLLs come from the system folder only: a DLL of ours with a name that nothing but
// this test loads lies beside the test program (plantcheck.dll, which leaves a marker
// file when loaded).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "Dynamic.h"

namespace {

std::string BesideTheProgram(const char* name) {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

TEST(SafeLoading, NoDllBesideTheProgramIsLoadedOnceTheSearchIsRestricted) {
    const std::string marker = BesideTheProgram("plantcheck.dll.loaded");
    ASSERT_TRUE(Exists(BesideTheProgram("plantcheck.dll")));
    DeleteFileA(marker.c_str());

    // Our run-time look-ups go to the system folder, whatever the search order.
    EXPECT_EQ(SystemLibrary("plantcheck.dll"), nullptr);
    EXPECT_EQ(ProcAddress<FARPROC>("plantcheck.dll", "DllMain"), nullptr);
    EXPECT_FALSE(Exists(marker)) << "a look-up loaded the DLL beside the program";

    // The plant works: a bare name finds it beside the program.
    HMODULE planted = LoadLibraryA("plantcheck.dll");
    ASSERT_NE(planted, nullptr);
    FreeLibrary(planted);
    ASSERT_TRUE(Exists(marker));
    DeleteFileA(marker.c_str());

    RestrictDllSearch();
    EXPECT_EQ(LoadLibraryA("plantcheck.dll"), nullptr);
    EXPECT_FALSE(Exists(marker));
    // The system's own DLLs are still found by name.
    EXPECT_NE(LoadLibraryA("comdlg32.dll"), nullptr);
}
