#include "StrMan.h"

#include <gtest/gtest.h>

namespace {

// A converter of our own: ASCII and Latin-1 letters, so that upper-casing is exercised
// beyond ASCII without the platform.
void TestUpper(wchar_t* block, unsigned length) {
    for (unsigned i = 0; i < length; ++i) {
        const wchar_t c = block[i];
        if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            block[i] = static_cast<wchar_t>(c - 32);
    }
}

class StrManTest : public ::testing::Test {
  protected:
    void SetUp() override { StrManInitialize(TestUpper); }
    void TearDown() override { StrManFinalize(); }
};

TEST_F(StrManTest, TrimAndUpperCase) {
    static const struct {
        const wchar_t* input;
        bool upper;
        const wchar_t* expected;
    } cases[] = {
        {L".mdb", true, L".MDB"},
        {L".Mdb", true, L".MDB"},
        {L" .mdb\t", true, L".MDB"},
        {L"\x01\x1f .mdb \r\n", true, L".MDB"},
        {L"", true, L""},
        {L" \t\r\n ", true, L""},
        {L"  Mixed Case  ", false, L"Mixed Case"},
        {L"a b\tc", true, L"A B\tC"},
        {L"\u00a0x\u00a0", true, L"\u00a0X\u00a0"}, // no-break space is no blank
        {L"\u3000x\u3000", true, L"\u3000X\u3000"}, // nor is the ideographic space
        {L"caf\u00e9", true, L"CAF\u00c9"},
        {L"\u30c7\u30fc\u30bf.mdb", true, L"\u30c7\u30fc\u30bf.MDB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringManager->TrimString(c.input, c.upper), c.expected);
}

TEST_F(StrManTest, ZeroInsideTheTextIsABlankOnlyAtTheEnds) {
    const std::wstring text(L"\0x\0y\0", 5);
    EXPECT_EQ(StringManager->TrimUpper(text), std::wstring(L"X\0Y", 3));
    EXPECT_EQ(TrimBlanks(text), std::wstring(L"x\0y", 3));
}

TEST(StrManLifecycle, FinalizeReleasesTheManager) {
    StrManInitialize(TestUpper);
    ASSERT_NE(StringManager, nullptr);
    StrManFinalize();
    EXPECT_EQ(StringManager, nullptr);
}

} // namespace
