#include "../../win/services/Unique.h"

#include <gtest/gtest.h>

namespace {

int closed[8];
int closeCount = 0;
void CountingClose(int value) {
    closed[closeCount++] = value;
}
using UniqueInt = Unique<int, CountingClose, -1>;

class UniqueTest : public ::testing::Test {
  protected:
    void SetUp() override { closeCount = 0; }
};

TEST_F(UniqueTest, ClosesOnceWhenItGoesOutOfScope) {
    { UniqueInt h(7); }
    ASSERT_EQ(closeCount, 1);
    EXPECT_EQ(closed[0], 7);
}

TEST_F(UniqueTest, InvalidValueIsNeverClosed) {
    {
        UniqueInt h;
        EXPECT_FALSE(h);
    }
    { UniqueInt h(-1); }
    EXPECT_EQ(closeCount, 0);
}

TEST_F(UniqueTest, MoveHandsOverOwnership) {
    UniqueInt a(3);
    UniqueInt b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.get(), 3);
    UniqueInt c(4);
    c = std::move(b);
    ASSERT_EQ(closeCount, 1);
    EXPECT_EQ(closed[0], 4);
    c.reset();
    EXPECT_EQ(closeCount, 2);
    EXPECT_EQ(closed[1], 3);
}

TEST_F(UniqueTest, ReleaseAndPut) {
    UniqueInt a(5);
    EXPECT_EQ(a.release(), 5);
    EXPECT_EQ(closeCount, 0);
    UniqueInt b(6);
    *b.put() = 9;
    EXPECT_EQ(closeCount, 1);
    EXPECT_EQ(b.get(), 9);
}

} // namespace
