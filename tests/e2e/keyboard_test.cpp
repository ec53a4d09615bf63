// The Linux desktop program's own help window by keyboard: Escape closes it and
// Ctrl+P asks for a printer. (F1 and Escape on the program's windows are the same
// on every build: tests/programs/keyboard_test.cpp; the Windows program's help
// window is the system's.)
#include "desktop_fixture.h"

namespace assistant::testing {
namespace {

const std::string kHelpTitle = "Kelvo Lumetta Q40 Series Printer Help";

class HelpWindowKeys : public DesktopFixture {
protected:
    // The help window opened by F1 on the front panel.
    std::optional<XWindow> openHelp() {
        launch({});
        const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
        if (!panel) return std::nullopt;
        x->pressKeys(panel->id, {"F1"});
        if (!waitFor([&] { return !x->windowsTitled(kHelpTitle).empty(); })) return std::nullopt;
        return x->windowsTitled(kHelpTitle).front();
    }
};

TEST_F(HelpWindowKeys, EscapeClosesTheHelpWindow) {
    const std::optional<XWindow> help = openHelp();
    ASSERT_TRUE(help) << describeWindows(kWindowTitle);
    screenshot("help-window-from-f1");
    x->pressKeys(help->id, {"Escape"});
    EXPECT_TRUE(waitFor([&] { return x->windowsTitled(kHelpTitle).empty(); })) << "Escape left the help window open";
    EXPECT_FALSE(traceHas({{"window", "frmMain"}, {"event", "unloaded"}})) << "the front panel stays";
}

// The print dialog comes from a module of its own beside the program, opened on
// the first print: a module that is not found leaves Print doing nothing.
TEST_F(HelpWindowKeys, CtrlPAsksForAPrinter) {
    const std::optional<XWindow> help = openHelp();
    ASSERT_TRUE(help) << describeWindows(kWindowTitle);
    x->pressKeys(help->id, {"ctrl+p"});
    ASSERT_TRUE(waitFor([&] { return !x->windowsTitled("Print Topic").empty(); })) << "no print dialog";
    x->pressKeys(x->windowsTitled("Print Topic").front().id, {"Escape"});
    EXPECT_TRUE(waitFor([&] { return x->windowsTitled("Print Topic").empty(); })) << "Escape left the print dialog open";
}

}  // namespace
}  // namespace assistant::testing
