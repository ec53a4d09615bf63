// The desktop program under a window manager, which frames each window: the
// design gives a window's client area, so that is what lands at the designed
// place, while centred windows come up whole on the screen.
#include "desktop_fixture.h"

#include <cmath>
#include <cstdlib>

namespace assistant::testing {
namespace {

constexpr int kPlaceTolerance = 1;  // device pixels of rounding at a fractional scale

class UnderAWindowManager : public DesktopFixture, public ::testing::WithParamInterface<Scale> {
protected:
    UnderAWindowManager() : DesktopFixture(GetParam(), true) {}

    void SetUp() override {
        DesktopFixture::SetUp();
        if (!isInstalled("openbox")) GTEST_SKIP() << "openbox is missing; ./go installs it";
        ASSERT_TRUE(x->startWindowManager(root / "openbox.log")) << readWhole(root / "openbox.log");
    }
};

TEST_P(UnderAWindowManager, TheTestConsolesClientAreaIsAtItsDesignPosition) {
    launch({});
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    EXPECT_GE(panel->x, 0);
    EXPECT_GE(panel->y, 0);

    const auto [bx, by] = at(*panel, 60, 4800);
    x->doubleClick(bx, by);
    const platform::WindowDesign console = frmTestDesign();
    const std::optional<XWindow> consoleWindow = waitWindow(kConsoleTitle, console);
    ASSERT_TRUE(consoleWindow) << describeWindows(kConsoleTitle);
    // The manager frames the window after it is mapped: its place settles a moment later.
    const int designX = static_cast<int>(std::lround(console.left / 12.0 * scale.factor));
    const int designY = static_cast<int>(std::lround(console.top / 12.0 * scale.factor));
    const auto atDesign = [&](const XWindow& window) {
        return std::abs(window.x - designX) <= kPlaceTolerance && std::abs(window.y - designY) <= kPlaceTolerance;
    };
    XWindow placed = *consoleWindow;
    waitFor([&] {
        for (const XWindow& window : x->windowsTitled(kConsoleTitle))
            if (window.id == consoleWindow->id) placed = window;
        return atDesign(placed);
    }, std::chrono::seconds(3));
    screenshot("test-console-framed");
    EXPECT_TRUE(atDesign(placed)) << "client area at (" << placed.x << ", " << placed.y << "), designed at ("
                                  << designX << ", " << designY << ")";

    // A centred pop-up comes up whole, frame and all.
    EXPECT_EQ(runToEnd({"ERR_PAPER_JAM"}), 0);
    const std::optional<XWindow> popUp = waitWindow(kWindowTitle, frmErrorDesign(), {*panel});
    ASSERT_TRUE(popUp) << describeWindows(kWindowTitle);
    EXPECT_GT(popUp->y, 0);
    screenshot("pop-up-framed");
}

INSTANTIATE_TEST_SUITE_P(Scales, UnderAWindowManager, ::testing::Values(kScaleOne, kScale120Dpi, kScaleTwo),
                         [](const ::testing::TestParamInfo<Scale>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace assistant::testing
