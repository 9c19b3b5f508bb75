#include "Captions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const TNumberSeparators CommaPoint{",", "."};
const TNumberSeparators PointComma{".", ","};
// The English words, as the English string table holds them.
const TSizeUnits Units{"byte", "kb"};

TEST(SizeText, BytesBelow1024KilobytesFromThere) {
    static const struct {
        uint64_t size;
        const char* commaPoint;
        const char* pointComma;
    } cases[] = {
        {0, "0 byte", "0 byte"},
        {500, "500 byte", "500 byte"},
        {1023, "1,023 byte", "1.023 byte"},
        {1024, "1 kb", "1 kb"},
        {1572864, "1,536 kb", "1.536 kb"},
        {5242880, "5,120 kb", "5.120 kb"},
        {1153434, "1,126.4 kb", "1.126,4 kb"},
        {2097150, "2,048 kb", "2.048 kb"}, // 2047.998: whole at one place
        {1075, "1 kb", "1 kb"},            // 1.0498 rounds down to 1.0
        {1280, "1.3 kb", "1,3 kb"},        // exactly 1.25: half rounds up
        {1126, "1.1 kb", "1,1 kb"},
        {1024 * 999 + 1023, "1,000 kb", "1.000 kb"}, // 999.999 carries into the thousands
        // Sizes a signed 32-bit count gets wrong.
        {0x80000000ull, "2,097,152 kb", "2.097.152 kb"},
        {0xC0000000ull, "3,145,728 kb", "3.145.728 kb"},
        // Above 4 GiB: the low 32 bits alone would be 512 bytes.
        {0x100000200ull, "4,194,304.5 kb", "4.194.304,5 kb"},
        {5ull << 30, "5,242,880 kb", "5.242.880 kb"},
        {UINT64_MAX, "18,014,398,509,481,984 kb", "18.014.398.509.481.984 kb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SizeText(c.size, CommaPoint, Units), c.commaPoint) << c.size;
        EXPECT_EQ(SizeText(c.size, PointComma, Units), c.pointComma) << c.size;
    }
}

TEST(SizeText, SeparatorsOfSeveralBytesAreUsedWhole) {
    // Some locales group with a no-break space or use more than one byte.
    EXPECT_EQ(SizeText(1153434, {"\xa0", "::"}, Units), "1\xa0"
                                                        "126::4 kb");
    EXPECT_EQ(SizeText(1153434, {"", "."}, Units), "1126.4 kb");
}

TEST(SizeText, TheWordsOfTheUserLanguageFollowABlank) {
    EXPECT_EQ(SizeText(500, PointComma, {"Byte", "KB"}), "500 Byte");
    EXPECT_EQ(SizeText(1153434, PointComma, {"Byte", "KB"}), "1.126,4 KB");
}

TEST(FormatThousands, GroupsByThreeFromTheRight) {
    static const struct {
        uint64_t value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1'000"},
        {12345, "12'345"},
        {123456, "123'456"},
        {1234567, "1'234'567"},
        {UINT64_MAX, "18'446'744'073'709'551'615"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatThousands(c.value, "'"), c.expected);
}

TEST(FileSummaryText, DateTabTwoSpacesTimeTwelveSpacesSize) {
    const std::string line =
        FileSummaryText("Monday, March 6, 2023", "2:05 PM", "Size:", "1,126.4 kb");
    EXPECT_EQ(line, "Monday, March 6, 2023\t  2:05 PM            Size: 1,126.4 kb");
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 1);
    EXPECT_EQ(line.find('\t'), std::string("Monday, March 6, 2023").size());
    EXPECT_NE(line.find("PM" + std::string(12, ' ') + "Size: "), std::string::npos);
    EXPECT_EQ(line.find("PM" + std::string(13, ' ')), std::string::npos);
    // Another language's word for the size takes the same place.
    EXPECT_EQ(FileSummaryText("15. Dezember 2023", "14:37",
                              "Gr\xc3\xb6\xc3\x9f"
                              "e:",
                              "1.126,4 KB"),
              "15. Dezember 2023\t  14:37            Gr\xc3\xb6\xc3\x9f"
              "e: 1.126,4 KB");
}

TEST(VersionText, MajorMinorAndBuildWithoutRelease) {
    static const struct {
        uint32_t ms, ls;
        const char* expected;
    } cases[] = {
        {0x00010007, 0x000001FE, "Version 1.7 (build 510)"},
        {0x00020000, 0x00030011, "Version 2.0 (build 17)"}, // release 3 not shown
        {0, 0, "Version 0.0 (build 0)"},
        {0xFFFFFFFF, 0xFFFFFFFF, "Version 65535.65535 (build 65535)"}, // unsigned parts
        {0x000A0014, 0x12340000, "Version 10.20 (build 0)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionText("Version %d.%d (build %d)", c.ms, c.ls), c.expected);
    // A language may put the numbers in another order or among other words.
    EXPECT_EQ(VersionText("%d.%d. verzi\xc3\xb3 (%d)", 0x00010007, 0x000001FE),
              "1.7. verzi\xc3\xb3 (510)");
}

} // namespace
