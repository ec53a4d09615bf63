// Each desktop program under a window manager, which frames each window: the
// design gives a window's client area, so that is what lands at the designed
// place, while centred windows come up whole on the screen.
#include "desktop/desktop_programs.h"

#include <cmath>
#include <cstdlib>

namespace assistant::testing {
namespace {

constexpr int kPlaceTolerance = 1;  // device pixels of rounding at a fractional scale

template <class ProgramAtScale>
class UnderAWindowManager : public DesktopSuite<ProgramAtScale> {
protected:
    void SetUp() override {
        DesktopSuite<ProgramAtScale>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        if (!isInstalled("openbox")) GTEST_SKIP() << "openbox is missing; ./go installs it";
        ASSERT_TRUE(this->x->startWindowManager(this->root / "openbox.log")) << this->readWhole(this->root / "openbox.log");
    }
};

TYPED_TEST_SUITE(UnderAWindowManager, ForEachProgram<Scales>, DesktopNames);

TYPED_TEST(UnderAWindowManager, TheTestConsolesClientAreaIsAtItsDesignPosition) {
    this->launch({});
    const std::optional<XWindow> panel = this->waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << this->describeWindows(kWindowTitle);
    EXPECT_GE(panel->x, 0);
    EXPECT_GE(panel->y, 0);

    const platform::WindowDesign console = frmTestDesign();
    const std::optional<XWindow> consoleWindow = this->openTestConsole(*panel);
    ASSERT_TRUE(consoleWindow) << this->describeWindows(kConsoleTitle);
    // The manager frames the window after it is mapped: its place settles a moment later.
    const double factor = this->scale.factor;
    const int designX = static_cast<int>(std::lround(console.left / 12.0 * factor));
    const int designY = static_cast<int>(std::lround(console.top / 12.0 * factor));
    const auto atDesign = [&](const XWindow& window) {
        return std::abs(window.x - designX) <= kPlaceTolerance && std::abs(window.y - designY) <= kPlaceTolerance;
    };
    XWindow placed = *consoleWindow;
    this->waitFor([&] {
        for (const XWindow& window : this->x->windowsTitled(kConsoleTitle))
            if (window.id == consoleWindow->id) placed = window;
        return atDesign(placed);
    }, std::chrono::seconds(3));
    this->screenshot("test-console-framed");
    EXPECT_TRUE(atDesign(placed)) << "client area at (" << placed.x << ", " << placed.y << "), designed at ("
                                  << designX << ", " << designY << ")";

    // A centred pop-up comes up whole, frame and all.
    EXPECT_EQ(this->runToEnd({"ERR_PAPER_JAM"}), 0);
    const std::optional<XWindow> popUp = this->waitWindow(kWindowTitle, frmErrorDesign(), {*panel});
    ASSERT_TRUE(popUp) << this->describeWindows(kWindowTitle);
    EXPECT_GT(popUp->y, 0);
    this->screenshot("pop-up-framed");
}

}  // namespace
}  // namespace assistant::testing
