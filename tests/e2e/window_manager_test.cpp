// The desktop program under a window manager, which frames each window: the
// design gives a window's client area, so that is what lands at the designed
// place and size, while centred windows stay whole on the screen.
#include "desktop_fixture.h"

#include <cstdlib>

namespace assistant::testing {
namespace {

constexpr int kPlaceTolerance = 1;  // device pixels of rounding

class UnderAWindowManager : public DesktopFixture {
protected:
    UnderAWindowManager() : DesktopFixture(kScaleOne, true) {}

    void SetUp() override {
        DesktopFixture::SetUp();
        if (!isInstalled("openbox")) GTEST_SKIP() << "openbox is missing; ./go installs it";
        ASSERT_TRUE(x->startWindowManager(root / "openbox.log")) << readWhole(root / "openbox.log");
    }
};

TEST_F(UnderAWindowManager, TheTestConsolesClientAreaIsAtItsDesignPosition) {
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
    const auto atDesign = [&](const XWindow& window) {
        return std::abs(window.x - console.left / 12) <= kPlaceTolerance &&
               std::abs(window.y - console.top / 12) <= kPlaceTolerance;
    };
    XWindow placed = *consoleWindow;
    waitFor([&] {
        for (const XWindow& window : x->windowsTitled(kConsoleTitle))
            if (window.id == consoleWindow->id) placed = window;
        return atDesign(placed);
    }, std::chrono::seconds(3));
    screenshot("test-console-framed");
    EXPECT_TRUE(atDesign(placed)) << "client area at (" << placed.x << ", " << placed.y << "), designed at ("
                                  << console.left / 12 << ", " << console.top / 12 << ")";
}

}  // namespace
}  // namespace assistant::testing
