// The front panel on a real X server: one window at its start. What both
// desktop programs show alike is in tests/desktop.
#include "desktop_fixture.h"

namespace assistant::testing {
namespace {

class FrontPanel : public DesktopFixture {};

TEST_F(FrontPanel, APlainStartShowsTheFrontPanelWithItsTitle) {
    launch({});
    ASSERT_TRUE(waitShown("frmMain", content().defaultTitle));
    EXPECT_TRUE(waitWindow(kWindowTitle, frmMainDesign())) << describeWindows(kWindowTitle);
    EXPECT_EQ(x->windowsTitled(kWindowTitle).size(), 1u) << describeWindows(kWindowTitle);
    screenshot("front-panel");
}

}  // namespace
}  // namespace assistant::testing
