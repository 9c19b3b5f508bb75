// The thread's COM apartment, joined before the first shell call or file dialog. Tested
// on a fresh thread: under Wine, making a window already joins one implicitly.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "Com.h"

namespace {

// APTTYPE_STA (0) or APTTYPE_MAINSTA (3, the process's first), or -1 when the thread
// is in no apartment.
int ApartmentType() {
    using ApartmentTypeFn = HRESULT(WINAPI*)(int*, int*);
    static const auto apartmentType = reinterpret_cast<ApartmentTypeFn>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("ole32.dll"), "CoGetApartmentType")));
    int type = -1, qualifier = 0;
    return apartmentType && SUCCEEDED(apartmentType(&type, &qualifier)) ? type : -1;
}

} // namespace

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
