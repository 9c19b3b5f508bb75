// The window's thread joins a single-threaded COM apartment of the program's own
// before it starts Access or shows the file dialog, and stays in it until the
// program ends. Under Wine the thread is in one anyway while it has a window (the
// input-method support joins it), so the program's own join shows once the window
// has gone.
#include "WindowFixture.h"

#include "ApartmentType.h"
#include "Driver.h"

namespace {

class WindowApartmentTest : public WindowTest {};

TEST_F(WindowApartmentTest, StartingAccessOrBrowsingJoinsAnApartmentThatOutlivesTheWindow) {
    e2e::TFakeAccess access;
    static const struct {
        const char* what;
        void (TVessarin::*action)(); // nullptr: the window only opens and closes
        bool joined;
    } cases[] = {
        {"window only", nullptr, false},
        {"Run Access", &TVessarin::cmdRunAccessClick, true},
        {"database browse", &TVessarin::cmdcmdBrowseAfterDBFileClick, true},
        {"Access browse", &TVessarin::cmdBrowseAfterAccessClick, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TVessarin& w = Open();
        w.txtAccessPath.SetText(Utf16Of(access.Path()));
        watcher_->SetHandler([](HWND) { return IDCANCEL; });
        if (c.action) (w.*c.action)();
        Pump();
        Close();
        ASSERT_FALSE(WindowExists());
        const int type = ApartmentType();
        if (c.joined) {
            EXPECT_TRUE(type == 0 || type == 3) << type;
        } else {
            EXPECT_EQ(type, -1);
        }
        WindowTest::TearDown();
    }
    EXPECT_TRUE(access.WaitForCommandLine().has_value()) << "Access was not started";
}

} // namespace
