#include "../../win/DevicePath.h"

#include <gtest/gtest.h>

TEST(DevicePath, DeviceNamesInAnyFolderAndWithAnyExtensionAreNoFiles) {
    static const struct {
        const char* path;
        bool device;
    } cases[] = {
        {"NUL", true},
        {"nul", true},
        {"CON", true},
        {"PRN", true},
        {"AUX", true},
        {"COM1", true},
        {"com9", true},
        {"LPT1", true},
        {"Lpt9", true},
        {"NUL.mdb", true},
        {"nul.tar.gz", true},
        {"NUL .mdb", true},
        {"NUL:", true},
        {"C:\\data\\nul.mdb", true},
        {"C:/data/CON.mdb", true},
        {"C:nul", true},
        {"\\\\.\\NUL", true},
        {"\\\\.\\PhysicalDrive0", true},
        {"//./C:", true},
        // Names that only look alike.
        {"", false},
        {"NULL", false},
        {"NULL.mdb", false},
        {"CONFIG.mdb", false},
        {"COM0", false},
        {"COM10", false},
        {"LPT", false},
        {"C:\\nul\\data.mdb", false},
        {"C:\\data\\orders.mdb", false},
        {"\\\\server\\share\\nul-orders.mdb", false},
        {"\\\\?\\C:\\data\\orders.mdb", false},
        {".mdb", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDevicePath(c.path), c.device) << c.path;
}
