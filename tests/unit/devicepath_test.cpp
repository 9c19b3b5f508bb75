#include "../../win/services/DevicePath.h"

#include <gtest/gtest.h>

TEST(DevicePath, DeviceNamesInAnyFolderAndWithAnyExtensionAreNoFiles) {
    static const struct {
        const wchar_t* path;
        bool device;
    } cases[] = {
        {L"NUL", true},
        {L"nul", true},
        {L"CON", true},
        {L"PRN", true},
        {L"AUX", true},
        {L"COM1", true},
        {L"com9", true},
        {L"LPT1", true},
        {L"Lpt9", true},
        // Windows reads the Latin-1 superscript digits as 1, 2 and 3 here.
        {L"COM\u00b9", true},
        {L"com\u00b2", true},
        {L"COM\u00b3", true},
        {L"LPT\u00b9", true},
        {L"LPT\u00b2.mdb", true},
        {L"C:\\data\\lpt\u00b3.mdb", true},
        {L"NUL.mdb", true},
        {L"nul.tar.gz", true},
        {L"NUL .mdb", true},
        {L"NUL:", true},
        {L"C:\\data\\nul.mdb", true},
        {L"C:/data/CON.mdb", true},
        {L"C:nul", true},
        {L"\\\\.\\NUL", true},
        {L"\\\\.\\PhysicalDrive0", true},
        {L"//./C:", true},
        // Names that only look alike.
        {L"", false},
        {L"NULL", false},
        {L"NULL.mdb", false},
        {L"CONFIG.mdb", false},
        {L"COM0", false},
        {L"COM10", false},
        {L"COM\u2074", false}, // superscript four: no other superscript counts
        {L"LPT\u2070", false}, // superscript zero
        {L"COM\u00b9\u00b9", false},
        {L"LPT", false},
        {L"C:\\nul\\data.mdb", false},
        {L"C:\\data\\orders.mdb", false},
        {L"\\\\server\\share\\nul-orders.mdb", false},
        {L"\\\\?\\C:\\data\\orders.mdb", false},
        {L".mdb", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDevicePath(c.path), c.device) << c.path;
}
