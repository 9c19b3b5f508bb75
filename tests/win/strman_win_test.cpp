#include "StrMan.h"
#include "Text.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(StrManWindows, TestProgramRunsUnderTheProgramsCodePage) {
    // The manifest asks for UTF-8; Wine grants it as Windows 10 version 1903 does.
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
    EXPECT_TRUE(ProcessCodePage().utf8);
}

TEST(StrManWindows, TableEqualsTheLocalesConversionOfItsCharacters) {
    StrManInitialize(CharUpperBlock, ProcessCodePage());
    // Under UTF-8 a byte from 128 up is no character of its own and stays; below,
    // and in any other code page, the table is the locale's conversion.
    const int converted = ProcessCodePage().utf8 ? 128 : 256;
    char expected[256];
    for (int c = 0; c < 256; ++c)
        expected[c] = static_cast<char>(c);
    CharUpperBuffA(expected, static_cast<DWORD>(converted));
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(UpperCaseTable[c], static_cast<unsigned char>(expected[c])) << "byte " << c;
    EXPECT_EQ(StringManager->TrimUpper(" .mdb\t"), ".MDB");
    StrManFinalize();
}

TEST(StrManWindows, ProgramsOwnTextsAreUtf8AndReachWindowsWhole) {
    static const struct {
        const char* utf8;
        const wchar_t* shown;
    } cases[] = {
        {"Path to Microsoft\xc2\xae &Access executable:",
         L"Path to Microsoft\u00ae &Access executable:"},
        {"\xc2\xa9 Corvenna", L"\u00a9 Corvenna"},
        {"Wrong fileextension\xc2\xa8", L"Wrong fileextension\u00a8"},
        {"\xe9\x96\x89\xe3\x81\x98\xe3\x82\x8b(&C)", L"\u9589\u3058\u308b(&C)"},
        {"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16(c.utf8), c.shown) << c.utf8;
        EXPECT_EQ(Utf8(c.shown), c.utf8);
        // Under the UTF-8 code page a path is already one of the program's texts.
        EXPECT_EQ(Utf8FromCodePage(c.utf8), c.utf8);
    }
}

} // namespace
