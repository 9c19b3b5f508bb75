// The real program where the system's code page is a Western one (1252), as on
// Windows 7 to 10 version 1809 and Server 2016 and 2019 in Western Europe: paths with
// letters that the code page lacks are shown, opened and read exactly. This test
// program runs under that code page, and the program it starts takes it over.
#include "Driver.h"

#include "ControlIds.h"

#include <gtest/gtest.h>

#include <vector>

using namespace e2e;

namespace {

// "Łódź Δεδ 📁", a folder name that code page 1252 cannot hold.
const char kFolder[] = "\xc5\x81\xc3\xb3\x64\xc5\xba \xce\x94\xce\xb5\xce\xb4 \xf0\x9f\x93\x81";

// The texts of the window's static controls (its labels), in UTF-8.
std::vector<std::string> LabelTexts(HWND window) {
    std::vector<std::string> texts;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (ClassName(child) == "Static") texts.push_back(Text(child));
    return texts;
}

bool HasLabel(HWND window, const std::string& text) {
    for (const std::string& label : LabelTexts(window))
        if (label == text) return true;
    return false;
}

class CodePage : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), 1252u);
        DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        ASSERT_TRUE(CreateDirectoryW(Utf16Of(Folder()).c_str(), nullptr));
    }
    void TearDown() override { DeleteTree(HKEY_CURRENT_USER, kSettingsKey); }
    std::string Folder() const { return temp_.Path() + "\\" + kFolder; }

    TTempFolder temp_;
};

// The version line reads the program's own version resource, wherever the program lies:
// here a copy in a folder whose name the code page lacks.
TEST_F(CodePage, VersionLineOfACopyInAFolderTheCodePageLacks) {
    const std::string copy = Folder() + "\\quillora.exe";
    ASSERT_TRUE(CopyFileW(Utf16Of(QuilloraExe()).c_str(), Utf16Of(copy).c_str(), FALSE));
    TStartOptions options;
    options.exe = copy;
    TQuilloraProcess program("", options);
    ASSERT_NE(program.WaitForWindow(), nullptr);
    EXPECT_TRUE(HasLabel(program.Window(), "Version 1.7 (build 510)"))
        << ::testing::PrintToString(LabelTexts(program.Window()));
    Click(program.Control(idCmdClose));
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
}

// The stored database "…\Łódź Δεδ 📁\日本.mdb" shows whole in the box, its own file
// line, and reaches Access exactly.
TEST_F(CodePage, StoredDatabaseIsShownAndOpenedExactly) {
    TFakeAccess access;
    const std::string dataBase = Folder() + "\\\xe6\x97\xa5\xe6\x9c\xac.mdb";
    HANDLE file = CreateFileW(Utf16Of(dataBase).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "0123456789", 10, &written, nullptr);
    CloseHandle(file);
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "AccessPath", access.Path());
    SetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase", dataBase);

    TQuilloraProcess program;
    ASSERT_TRUE(program.Start());
    ASSERT_NE(program.WaitForWindow(), nullptr);
    EXPECT_EQ(Text(program.Control(idCboDataBasePath)), dataBase);
    // The file line, once its look-up has answered.
    EXPECT_TRUE(WaitUntil(
        [&] {
            for (const std::string& label : LabelTexts(program.Window()))
                if (label.ends_with("Size: 10 byte")) return true;
            return false;
        },
        10000))
        << ::testing::PrintToString(LabelTexts(program.Window()));

    PressKey(program.Window(), VK_RETURN);
    const auto line = access.WaitForWideCommandLine();
    ASSERT_TRUE(line.has_value()) << "Access was not started";
    EXPECT_TRUE(Utf8Of(*line).ends_with("\" \"" + dataBase + "\"")) << Utf8Of(*line);
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(GetSz(HKEY_CURRENT_USER, kSettingsKey, "CurrentDataBase"), dataBase);
}

} // namespace
