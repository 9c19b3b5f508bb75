// The program's text conversions where the process code page is the system's ANSI
// one (code page 1252 here), as on Windows before version 1903, which ignores the
// manifest's request: this test program carries no manifest.
#include "Fonts.h"
#include "StrMan.h"
#include "Text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(AnsiCodePage, ProgramsOwnTextsStayWholeAndPathsAreTheCodePages) {
    ASSERT_EQ(GetACP(), 1252u);
    EXPECT_FALSE(ProcessCodePage().utf8);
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
    // A path is the code page's bytes; shown in a message, it becomes the program's.
    EXPECT_EQ(WideText("caf\xe9"), L"caf\u00e9");
    EXPECT_EQ(NarrowText(L"caf\u00e9"), "caf\xe9");
    EXPECT_EQ(Utf8FromCodePage("caf\xe9.mdb"), "caf\xc3\xa9.mdb");
    EXPECT_EQ(std::strlen(Utf8FromCodePage("Wrong fileextension\xa8").c_str()), 21u);

    // A table's font faces are its texts too: Korean Windows' own name of Malgun Gothic.
    EXPECT_EQ(FontFaces("\xeb\xa7\x91\xec\x9d\x80 \xea\xb3\xa0\xeb\x94\x95;Gulim"),
              (std::vector<std::wstring>{L"\ub9d1\uc740 \uace0\ub515", L"Gulim"}));
}

TEST(AnsiCodePage, TableIsTheLocalesConversionOfAllBytes) {
    ASSERT_EQ(GetACP(), 1252u);
    StrManInitialize(CharUpperBlock, ProcessCodePage());
    char expected[256];
    for (int c = 0; c < 256; ++c)
        expected[c] = static_cast<char>(c);
    CharUpperBuffA(expected, 256);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(UpperCaseTable[c], static_cast<unsigned char>(expected[c])) << "byte " << c;
    EXPECT_EQ(UpperCaseTable[0xE9], 0xC9); // e acute
    StrManFinalize();
}

TEST(AnsiCodePage, AnsiWriteOfAStringIsStoredInUtf16) {
    // What an earlier version wrote for caf\xe9.mdb: the registry holds UTF-16, which a
    // program under UTF-8 reads back as the same characters.
    ASSERT_EQ(GetACP(), 1252u);
    const char* key = "Software\\Corvenna\\QuilloraAnsiTest";
    HKEY handle;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &handle, nullptr),
              ERROR_SUCCESS);
    const char ansi[] = "C:\\caf\xe9.mdb";
    EXPECT_EQ(RegSetValueExA(handle, "CurrentDataBase", 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(ansi), sizeof ansi),
              ERROR_SUCCESS);
    wchar_t wide[64] = L"";
    DWORD size = sizeof wide - sizeof(wchar_t), type = 0;
    EXPECT_EQ(RegQueryValueExW(handle, L"CurrentDataBase", nullptr, &type,
                               reinterpret_cast<BYTE*>(wide), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::wstring(wide), L"C:\\caf\u00e9.mdb");
    RegCloseKey(handle);
    RegDeleteKeyA(HKEY_CURRENT_USER, key);
}

} // namespace
