#include "StrMan.h"

#include <gtest/gtest.h>

namespace {

// A converter of our own: ASCII letters plus a few code page 1252 letters, so that
// the table lookup is exercised beyond ASCII without the platform.
void TestUpper(char* block, unsigned length) {
    for (unsigned i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(block[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            block[i] = static_cast<char>(c - 32);
    }
}

class StrManTest : public ::testing::Test {
  protected:
    void SetUp() override { StrManInitialize(TestUpper); }
    void TearDown() override { StrManFinalize(); }
};

TEST_F(StrManTest, TableHoldsTheConvertersResultForEveryByte) {
    EXPECT_EQ(UpperCaseTable[0], 0);
    EXPECT_EQ(UpperCaseTable['a'], 'A');
    EXPECT_EQ(UpperCaseTable['Z'], 'Z');
    EXPECT_EQ(UpperCaseTable[0xE9], 0xC9); // e acute
    EXPECT_EQ(UpperCaseTable[0xF7], 0xF7); // division sign stays
    EXPECT_EQ(UpperCaseTable[255], 255);
}

TEST_F(StrManTest, TrimAndUpperCase) {
    static const struct {
        const char* input;
        bool upper;
        const char* expected;
    } cases[] = {
        {".mdb", true, ".MDB"},
        {".Mdb", true, ".MDB"},
        {" .mdb\t", true, ".MDB"},
        {"\x01\x1f .mdb \r\n", true, ".MDB"},
        {"", true, ""},
        {" \t\r\n ", true, ""},
        {"  Mixed Case  ", false, "Mixed Case"},
        {"a b\tc", true, "A B\tC"},
        {"\xa0x\xa0", true, "\xa0X\xa0"}, // no-break space is no blank
        {"caf\xe9", true, "CAF\xc9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringManager->TrimString(c.input, c.upper), c.expected) << '"' << c.input << '"';
}

TEST_F(StrManTest, ByteZeroInsideTheTextIsABlankOnlyAtTheEnds) {
    std::string text("\0x\0y\0", 5);
    EXPECT_EQ(StringManager->TrimUpper(text), std::string("X\0Y", 3));
}

TEST(StrManLifecycle, FinalizeReleasesTheManager) {
    StrManInitialize(TestUpper);
    ASSERT_NE(StringManager, nullptr);
    StrManFinalize();
    EXPECT_EQ(StringManager, nullptr);
}

} // namespace
