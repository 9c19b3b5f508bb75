// The program's text where the process code page is the system's ANSI one (code page
// 1252 here), as on Windows before version 1903 and wherever a manifest asks for no
// other: this test program carries no manifest. Nothing the program reads or writes
// passes through that code page.
#include "Fonts.h"
#include "RawRegistry.h"
#include "Registry.h"
#include "Text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

const char TestKey[] = "Software\\Corvenna\\QuilloraAnsiTest";

TEST(AnsiCodePage, ProgramsOwnTextsStayWhole) {
    ASSERT_EQ(GetACP(), 1252u);
    // The program's texts are UTF-8 whatever the code page: Japanese too, which code
    // page 1252 could not hold.
    static const struct {
        const char* utf8;
        const wchar_t* shown;
    } cases[] = {
        {"Path to Microsoft\xc2\xae &Access executable:",
         L"Path to Microsoft\u00ae &Access executable:"},
        {"Wrong fileextension\xc2\xa8", L"Wrong fileextension\u00a8"},
        {"\xe9\x96\x89\xe3\x81\x98\xe3\x82\x8b(&C)", L"\u9589\u3058\u308b(&C)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16(c.utf8), c.shown);
        EXPECT_EQ(Utf8(c.shown), c.utf8);
    }
    // A table's font faces are its texts too: Korean Windows' own name of Malgun Gothic.
    EXPECT_EQ(FontFaces("\xeb\xa7\x91\xec\x9d\x80 \xea\xb3\xa0\xeb\x94\x95;Gulim"),
              (std::vector<std::wstring>{L"\ub9d1\uc740 \uace0\ub515", L"Gulim"}));
}

// A stored path as an earlier version wrote it, through the A calls of this code page,
// reads back as the same characters; one that the code page lacks is written and read
// back exactly, in UTF-16, as REG_SZ.
TEST(AnsiCodePage, StoredPathsReadAndWriteWhole) {
    ASSERT_EQ(GetACP(), 1252u);
    DeleteTree(HKEY_CURRENT_USER, TestKey);
    HKEY handle;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, TestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &handle, nullptr),
              ERROR_SUCCESS);
    const char ansi[] = "C:\\caf\xe9.mdb";
    EXPECT_EQ(RegSetValueExA(handle, "CurrentDataBase", 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(ansi), sizeof ansi),
              ERROR_SUCCESS);
    RegCloseKey(handle);

    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(Utf16Of(TestKey), false));
    EXPECT_EQ(registry.ReadString(L"CurrentDataBase"), L"C:\\caf\u00e9.mdb");

    const std::wstring beyond =
        L"C:\\\u0141\u00f3d\u017a \u0394\u03b5\u03b4 \U0001F4C1\\\u65e5\u672c.mdb";
    registry.WriteString(L"AccessPath", beyond);
    registry.CloseKey();
    const TWideValue stored = GetWide(HKEY_CURRENT_USER, TestKey, L"AccessPath");
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(stored.text, beyond);
    ASSERT_TRUE(registry.OpenKeyReadOnly(Utf16Of(TestKey)));
    EXPECT_EQ(registry.ReadString(L"AccessPath"), beyond);
    registry.CloseKey();
    DeleteTree(HKEY_CURRENT_USER, TestKey);
}

} // namespace
