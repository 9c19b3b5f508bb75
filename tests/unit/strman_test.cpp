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
    void SetUp() override { StrManInitialize(TestUpper, {}); }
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
    StrManInitialize(TestUpper, {});
    ASSERT_NE(StringManager, nullptr);
    StrManFinalize();
    EXPECT_EQ(StringManager, nullptr);
}

// The longest block the converter was given.
unsigned convertedLength = 0;
void CountingUpper(char* block, unsigned length) {
    convertedLength = length > convertedLength ? length : convertedLength;
    TestUpper(block, length);
}

TEST(StrManCodePage, UnderUtf8OnlyAsciiIsConverted) {
    static const struct {
        const char* what;
        bool utf8;
        unsigned converted;
        unsigned char e9, e3;
    } cases[] = {
        {"ANSI code page", false, 256, 0xC9, 0xC3},
        {"UTF-8", true, 128, 0xE9, 0xE3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        convertedLength = 0;
        StrManInitialize(CountingUpper, TCodePage{c.utf8, nullptr});
        EXPECT_EQ(convertedLength, c.converted);
        EXPECT_EQ(UpperCaseTable['a'], 'A');
        EXPECT_EQ(UpperCaseTable['z'], 'Z');
        EXPECT_EQ(UpperCaseTable[0xE9], c.e9);
        EXPECT_EQ(UpperCaseTable[0xE3], c.e3);
        if (c.utf8) {
            for (int b = 128; b < 256; ++b)
                EXPECT_EQ(UpperCaseTable[b], b) << "byte " << b;
            // "データ.mdb" in UTF-8: the ASCII letters change, the bytes of the
            // Japanese characters do not.
            EXPECT_EQ(StringManager->TrimUpper(" \xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf.mdb "),
                      "\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf.MDB");
        }
        StrManFinalize();
    }
}

// Lead bytes of Shift-JIS (code page 932), where a second byte may be 0x5C, '\'.
bool ShiftJisLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

TEST(StrManCodePage, LastDelimiterStepsThroughDoubleByteCharacters) {
    static const struct {
        const char* what;
        TCodePage codePage;
        const char* text;
        size_t expected;
    } cases[] = {
        // "表" is 0x95 0x5C in Shift-JIS: its second byte is no folder separator.
        {"double-byte, trail byte 0x5C", {false, ShiftJisLead}, "C:\\\x95\x5c", 2},
        {"double-byte, separator after it", {false, ShiftJisLead}, "C:\\\x95\x5c\\x", 5},
        {"double-byte, lead byte alone at the end", {false, ShiftJisLead}, "a\\\x95", 1},
        {"bytes, no lead bytes", {false, nullptr}, "C:\\\x95\x5c", 4},
        // UTF-8 has no ASCII byte inside a character: its lead bytes never skip.
        {"UTF-8", {true, ShiftJisLead}, "C:\\\xe3\x83\x87\\x", 6},
        {"none", {false, ShiftJisLead}, "\x95\x5c", std::string::npos},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StrManInitialize(TestUpper, c.codePage);
        EXPECT_EQ(LastDelimiter("\\:", c.text), c.expected);
        StrManFinalize();
    }
}

} // namespace
