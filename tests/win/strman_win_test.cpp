#include "StrMan.h"
#include "Text.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(StrManWindows, TableEqualsTheLocalesConversionOfAllBytes) {
    StrManInitialize(CharUpperBlock, ProcessCodePage());
    char expected[256];
    for (int c = 0; c < 256; ++c)
        expected[c] = static_cast<char>(c);
    CharUpperBuffA(expected, 256);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(UpperCaseTable[c], static_cast<unsigned char>(expected[c])) << "byte " << c;
    EXPECT_EQ(StringManager->TrimUpper(" .mdb\t"), ".MDB");
    StrManFinalize();
}

} // namespace
