// The desktop program driven by keyboard alone: F1 opens the help, Escape closes
// the help window and a pop-up, Tab walks the front panel's controls, Ctrl+P in
// the help window asks for a printer.
#include "desktop_fixture.h"

namespace assistant::testing {
namespace {

const std::string kHelpTitle = "Kelvo Lumetta Q40 Series Printer Help";

class ByKeyboard : public DesktopFixture {};

TEST_F(ByKeyboard, F1OpensTheHelpAndEscapeClosesItAndAPopUp) {
    launch({});
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    x->pressKeys(panel->id, {"Tab", "Tab", "Tab"});
    screenshot("focus-moved-by-tab");

    x->pressKeys(panel->id, {"F1"});
    ASSERT_TRUE(waitFor([&] { return !x->windowsTitled(kHelpTitle).empty(); })) << "no help window";
    screenshot("help-window-from-f1");
    x->pressKeys(x->windowsTitled(kHelpTitle).front().id, {"Escape"});
    EXPECT_TRUE(waitFor([&] { return x->windowsTitled(kHelpTitle).empty(); })) << "Escape left the help window open";

    EXPECT_EQ(runToEnd({"ERR_PAPER_JAM"}), 0);
    const std::optional<XWindow> popUp = waitWindow(kWindowTitle, frmErrorDesign(), {*panel});
    ASSERT_TRUE(popUp) << describeWindows(kWindowTitle);
    x->pressKeys(popUp->id, {"Escape"});
    EXPECT_TRUE(waitTrace({{"window", "frmError"}, {"event", "unloaded"}}));
    screenshot("pop-up-closed-by-escape");
}

// The print dialog comes from a module of its own beside the program, opened on
// the first print: a module that is not found leaves Print doing nothing.
TEST_F(ByKeyboard, CtrlPInTheHelpWindowAsksForAPrinter) {
    launch({});
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    x->pressKeys(panel->id, {"F1"});
    ASSERT_TRUE(waitFor([&] { return !x->windowsTitled(kHelpTitle).empty(); })) << "no help window";
    x->pressKeys(x->windowsTitled(kHelpTitle).front().id, {"ctrl+p"});
    ASSERT_TRUE(waitFor([&] { return !x->windowsTitled("Print Topic").empty(); })) << "no print dialog";
    x->pressKeys(x->windowsTitled("Print Topic").front().id, {"Escape"});
    EXPECT_TRUE(waitFor([&] { return x->windowsTitled("Print Topic").empty(); })) << "Escape left the print dialog open";
}

}  // namespace
}  // namespace assistant::testing
