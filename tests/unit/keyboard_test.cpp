// The keys every window understands the same way, and what a screen reader is
// told about each control.
#include "support/windows_fixture.h"

namespace assistant {
namespace {

using platform::Key;

class Keyboard : public testing::WindowsFixture {
protected:
    platform::Window& console() {
        // The console is made on the first call and kept in the state, so a later call shows the
        // same window again. The returned reference is good only as long as the state holds that
        // form.
        if (!state.frmTest) state.frmTest = std::make_unique<FrmTest>(state);
        state.frmTest->show();
        return state.frmTest->window();
    }
};

TEST_F(Keyboard, HelpOpensTheWindowsOwnTopicAndEscapeClosesPopUpsAndTheConsole) {
    frmMain().doRunNormal();
    popUp(1).doError(0, "");
    popUp(2).doError(2, "");  // a condition without a topic
    platform::Window& test = console();

    press(frmMain().window(), Key::Help);
    press(popUp(1).window(), Key::Help);
    press(popUp(2).window(), Key::Help);
    press(test, Key::Help);
    // Four presses leave three targets, so one of them opens no help. A topic is the help file's
    // name with "::/" and the page added, as for paper.htm.
    EXPECT_EQ(sys.helpTargets, (std::vector<std::string>{kHelpFile, std::string(kHelpFile) + "::/paper.htm", kHelpFile}));

    press(frmMain().window(), Key::Escape);
    EXPECT_TRUE(frmMain().window().isVisible()) << "the front panel closes by its Close button or close box";
    press(popUp(1).window(), Key::Escape);
    EXPECT_FALSE(popUp(1).window().isLoaded());
    // Pop-ups close one by one: Escape in the first leaves the second on screen.
    EXPECT_TRUE(popUp(2).window().isVisible());
    press(test, Key::Escape);
    EXPECT_FALSE(test.isLoaded());

    // A window that is not on screen takes no keys.
    press(popUp(1).window(), Key::Help);
    // The press sent to the closed pop-up adds nothing to the three targets from above.
    EXPECT_EQ(sys.helpTargets.size(), 3u);
}

TEST_F(Keyboard, HelpOnTheFrontPanelNeedsNoFeatureClickedFirst) {
    frmMain().doRunNormal();
    // With the link still hidden no feature has been chosen, which is the state this test is
    // about.
    ASSERT_FALSE(mainControl("detailHyperlink").visible());
    press(frmMain().window(), Key::Help);
    EXPECT_EQ(sys.helpTargets, (std::vector<std::string>{kHelpFile}));
}

TEST_F(Keyboard, ControlsAreNamedByTheirCaptionOrTheLabelBesideThem) {
    frmMain().doRunNormal();
    platform::Control& panel = mainControl("Picture1");
    EXPECT_EQ(mainControl("printerHelp").accessibleName(), "Help!") << "the caption from the content file";
    EXPECT_EQ(mainControl("chkDontShow").accessibleName(), "No card pop-up") << "the label beside it";
    EXPECT_EQ(mainControl("txtMessage").accessibleName(), "Welcome") << "the title above it";
    EXPECT_EQ(panel.accessibleName(), "Printer control panel");
    // While no feature is pointed at, the picture falls back on the description in its design.
    EXPECT_EQ(panel.accessibleDescription(), panel.design().description);

    // Pointing changes the picture's description at once, but the message box takes its name from
    // the title, which changes only with the click that follows.
    pointAt(150, 250);  // inside the first feature
    EXPECT_EQ(panel.accessibleDescription(), "Display") << "the feature under the pointer";
    click(frmMain().window(), "Picture1");
    EXPECT_EQ(mainControl("txtMessage").accessibleName(), "Display");

    EXPECT_EQ(console().control("lstErrors").accessibleName(), "Condition simulations");
}

TEST_F(Keyboard, EveryControlOfEveryWindowHasANameAndADescription) {
    frmMain().doRunNormal();
    popUp(1).doError(0, "");
    // The list is built before the loop starts, so console() has already made and shown its window
    // by the time the first controls are looked at.
    for (platform::Window* window : {&frmMain().window(), &popUp(1).window(), &console()})
        for (const auto& control : window->controls()) {
            // The index tells apart controls that share a name. EXPECT lets the loop run on, so
            // one run names each control that lacks something.
            const std::string id = window->name() + "." + control->name() + "(" + std::to_string(control->index()) + ")";
            EXPECT_FALSE(control->accessibleName().empty()) << id;
            EXPECT_FALSE(control->accessibleDescription().empty()) << id;
        }
}

}  // namespace
}  // namespace assistant
