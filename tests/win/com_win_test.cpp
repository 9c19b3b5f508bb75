// The thread's COM apartment, joined before the first shell call or file dialog. Tested
// on a fresh thread: under Wine, making a window already joins one implicitly.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "ApartmentType.h"
#include "Com.h"

TEST(Apartment, JoinedOnceWhenFirstNeededAndLeftAtTheEnd) {
    std::thread([] {
        EXPECT_EQ(ApartmentType(), -1);
        EnsureApartment();
        int type = ApartmentType();
        EXPECT_TRUE(type == 0 || type == 3) << type;
        EnsureApartment(); // joined once: one leave ends it
        LeaveApartment();
        EXPECT_EQ(ApartmentType(), -1);
        LeaveApartment(); // nothing left to leave
        EXPECT_EQ(ApartmentType(), -1);
    }).join();
}
