// Text as the program handles it, in a test program whose manifest asks for the UTF-8
// code page, as earlier versions of the program did: Windows 10 from version 1903
// grants it, and so does Wine.
#include "RawRegistry.h"
#include "Registry.h"
#include "StrMan.h"
#include "Text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The system's own UTF-8 conversions, to hold the program's against.
std::wstring SystemUtf16(const std::string& utf8) {
    std::wstring wide(utf8.size() + 1, L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                                        static_cast<int>(utf8.size()), wide.data(),
                                                        static_cast<int>(wide.size()))));
    return wide;
}

TEST(StrManWindows, UpperCasesByTheLocaleWhateverTheCodePage) {
    StrManInitialize(CharUpperBlock);
    static const struct {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L" .mdb\t", L".MDB"},
        {L".Mdb", L".MDB"},
        // Letters that no single code page holds together.
        {L"caf\u00e9 \u0142\u00f3d\u017a \u03b4\u03b5\u03b4",
         L"CAF\u00c9 \u0141\u00d3D\u0179 \u0394\u0395\u0394"},
        {L"\u65e5\u672c.mdb", L"\u65e5\u672c.MDB"},
        {L"\u00a0x\u00a0", L"\u00a0X\u00a0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringManager->TrimUpper(c.text), c.expected);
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
        {"\xf0\x9f\x93\x81", L"\U0001F4C1"},
        {"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16(c.utf8), c.shown) << c.utf8;
        EXPECT_EQ(SystemUtf16(c.utf8), c.shown) << c.utf8;
        EXPECT_EQ(Utf8(c.shown), c.utf8);
    }
}

// A path stored by an earlier version, which wrote it through the A calls in the UTF-8
// code page, reads back as the same characters through the W calls.
TEST(StrManWindows, PathStoredUnderTheUtf8CodePageReadsTheSame) {
    ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
    const char key[] = "Software\\Corvenna\\QuilloraUtf8Test";
    DeleteTree(HKEY_CURRENT_USER, key);
    HKEY handle;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &handle, nullptr),
              ERROR_SUCCESS);
    const std::string utf8 =
        "C:\\\xc5\x81\xc3\xb3\x64\xc5\xba \xf0\x9f\x93\x81\\\xe6\x97\xa5\xe6\x9c\xac.mdb";
    EXPECT_EQ(RegSetValueExA(handle, "CurrentDataBase", 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(utf8.c_str()),
                             static_cast<DWORD>(utf8.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(handle);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(Utf16Of(key)));
    EXPECT_EQ(registry.ReadString(L"CurrentDataBase"),
              L"C:\\\u0141\u00f3d\u017a \U0001F4C1\\\u65e5\u672c.mdb");
    registry.CloseKey();
    DeleteTree(HKEY_CURRENT_USER, key);
}

} // namespace
