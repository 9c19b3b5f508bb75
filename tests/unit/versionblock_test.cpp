#include "../../win/services/VersionBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A version resource's root block as the resource compiler writes it: its header, the
// key "VS_VERSION_INFO" in UTF-16, padding, then VS_FIXEDFILEINFO (52 bytes) for the file
// version 2.0.3.17.
std::vector<unsigned char> RootBlock(const char* key = "VS_VERSION_INFO", unsigned valueLength = 52,
                                     uint32_t signature = 0xFEEF04BD) {
    std::vector<unsigned char> block;
    auto word = [&](unsigned w) {
        block.push_back(static_cast<unsigned char>(w & 0xFF));
        block.push_back(static_cast<unsigned char>(w >> 8));
    };
    auto dword = [&](uint32_t d) {
        word(d & 0xFFFF);
        word(d >> 16);
    };
    word(0); // the length, filled in below
    word(valueLength);
    word(0); // binary
    for (const char* c = key; *c; ++c)
        word(static_cast<unsigned char>(*c));
    word(0);
    while (block.size() % 4)
        block.push_back(0);
    dword(signature);
    dword(0x00010000); // structure version
    dword(0x00020000); // file version 2.0
    dword(0x00030011); // 3.17
    dword(0x00090008); // product version
    dword(0x00070006);
    for (int i = 0; i < 7; ++i)
        dword(0); // mask, flags, OS, type, subtype, date
    block[0] = static_cast<unsigned char>(block.size() & 0xFF);
    block[1] = static_cast<unsigned char>(block.size() >> 8);
    return block;
}

TEST(VersionBlock, FileVersionOfTheFixedPart) {
    const std::vector<unsigned char> block = RootBlock();
    ASSERT_EQ(block.size(), 92u); // 40 bytes to the value, 52 of it
    uint32_t ms = 0, ls = 0;
    ASSERT_TRUE(FixedFileVersion(block.data(), block.size(), ms, ls));
    EXPECT_EQ(ms, 0x00020000u);
    EXPECT_EQ(ls, 0x00030011u);
}

TEST(VersionBlock, NoFixedPartIsNoVersion) {
    const std::vector<unsigned char> good = RootBlock();
    std::vector<unsigned char> longer = good;
    longer[0] = 200; // claims more than there is
    static const struct {
        const char* what;
        std::vector<unsigned char> block;
        size_t size;
    } cases[] = {
        {"cut short", good, good.size() - 1},
        {"empty", good, 0},
        {"another key", RootBlock("VS_VERSION_INFX"), good.size()},
        {"no value", RootBlock("VS_VERSION_INFO", 0), good.size()},
        {"no signature", RootBlock("VS_VERSION_INFO", 52, 0xFEEF04BC), good.size()},
        {"length beyond the block", longer, longer.size()},
    };
    for (const auto& c : cases) {
        uint32_t ms = 1, ls = 1;
        EXPECT_FALSE(FixedFileVersion(c.block.data(), c.size, ms, ls)) << c.what;
        EXPECT_EQ(ms, 0u) << c.what;
        EXPECT_EQ(ls, 0u) << c.what;
    }
}

} // namespace
