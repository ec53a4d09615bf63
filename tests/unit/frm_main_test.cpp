/*
 * Checks the front panel from loading to closing: the fixed texts, the card pop-up check box, the
 * default and feature texts, the help links and the way into the test console. Loading alone fills
 * the captions and the box, while doRunNormal also shows the window and puts the default title and
 * message in. The box works through the stored ShowCard setting, so its tests close or recreate
 * the window to see the value read back. Closing also runs the idle check, whose outcome depends
 * on whether the window was showing.
 */
#include "services/settings_store.h"
#include "base/program_location.h"
#include "support/windows_fixture.h"

namespace assistant {
namespace {

using platform::EventKind;
using testing::ends;

class FrontPanel : public testing::WindowsFixture {
protected:
    platform::Window& window() { return frmMain().window(); }
    // The click itself carries no position: the picture uses the place last pointed at, so the
    // pointing has to come first.
    void clickFeature(float x, float y) {
        pointAt(x, y);
        click(window(), "Picture1");
    }
};

TEST_F(FrontPanel, LoadPreparesTheWindowWithoutShowingIt) {
    state.productTitle = "Product of the state";
    window().load();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(window().title(), "Product of the state");
    EXPECT_EQ(mainControl("cmdClose").text(), "Shut");
    EXPECT_EQ(mainControl("printerHelp").text(), "Help!");
    EXPECT_EQ(mainControl("lblDontShow").text(), "No card pop-up");
    EXPECT_EQ(mainControl("detailHyperlink").text(), "More...");
    EXPECT_EQ(mainControl("lblCopyright").text(), getCopyrightText(sys));
    EXPECT_EQ(frmMain().titleFontSize(), 14);
    EXPECT_EQ(mainControl("lblTitle").text(), "");
    EXPECT_EQ(mainControl("txtMessage").text(), "");
}

TEST_F(FrontPanel, TheBoxShowsTheStoredChoiceAndLoadWritesNothing) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> stored;
        int ticked;
    };
    // The box means "do not show", so it is the reverse of the setting: a stored 0 ticks it, while
    // 5 or a missing value, read as 1, leaves it clear.
    for (const Case& c : {Case{"missing", std::nullopt, 0}, Case{"zero", 0, 1}, Case{"five", 5, 0}}) {
        SCOPED_TRACE(c.name);
        sys.settings.clear();
        if (c.stored) sys.setShowCard(*c.stored);
        const auto before = sys.settings;
        // Dropping the object makes the next window() work on a new front panel, so no tick is
        // carried over from the case before.
        state.frmMain.reset();
        window().load();
        EXPECT_EQ(mainControl("chkDontShow").checked(), c.ticked);
        // Reading a missing value falls back to a default, so the number of settings is compared
        // too: a load that wrote the default would otherwise go unnoticed.
        EXPECT_EQ(sys.settings.size(), before.size());
        EXPECT_EQ(readRegLong(sys, "ShowCard", 1), c.stored.value_or(1));
    }
}

TEST_F(FrontPanel, TickingTheBoxStoresTheChoiceForTheNextLoad) {
    frmMain().doRunNormal();
    mainControl("chkDontShow").setChecked(1);
    // The click raises the event without turning the box itself; what gets stored is the state set
    // just before.
    click(window(), "chkDontShow");
    EXPECT_EQ(readRegLong(sys, "ShowCard", 1), 0);

    // The window is unloaded in between, so the tick seen afterwards has to come from the stored
    // setting and not from the old control.
    click(window(), "cmdClose");
    frmMain().doRunNormal();
    EXPECT_EQ(mainControl("chkDontShow").checked(), 1);
    mainControl("chkDontShow").setChecked(0);
    click(window(), "chkDontShow");
    // With -7 as the default, a result of 1 proves that the value was written and is not merely
    // the fallback.
    EXPECT_EQ(readRegLong(sys, "ShowCard", -7), 1);
}

TEST_F(FrontPanel, RunNormalShowsTheDefaultsAndDropsASelection) {
    frmMain().doRunNormal();
    clickFeature(200, 300);
    // Makes sure there is a selection to drop; without it the checks below would hold for a window
    // that had never selected anything.
    ASSERT_TRUE(mainControl("detailHyperlink").visible());

    frmMain().doRunNormal();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(mainControl("lblTitle").text(), "Welcome");
    EXPECT_EQ(mainControl("txtMessage").text(), state.content.defaultText);
    EXPECT_FALSE(mainControl("Shape1", 0).visible());
    EXPECT_FALSE(mainControl("Shape1", 1).visible());
    EXPECT_FALSE(mainControl("detailHyperlink").visible());
    EXPECT_EQ(frmMain().detailTopic(), "");
    EXPECT_EQ(ui.centredCount(window()), 1) << "a window already on screen stays where it is";
}

TEST_F(FrontPanel, AClosedWindowLoadsAfreshOnTheNextRun) {
    frmMain().doRunNormal();
    // The caption and the font size are altered by hand as marks: they would still be there if the
    // old window were merely shown again.
    mainControl("cmdClose").setText("changed");
    mainControl("lblTitle").setFontSize(30);
    click(window(), "cmdClose");
    EXPECT_FALSE(window().isLoaded());

    frmMain().doRunNormal();
    EXPECT_EQ(mainControl("cmdClose").text(), "Shut");
    EXPECT_EQ(frmMain().titleFontSize(), 14);
    EXPECT_EQ(mainControl("lblTitle").text(), "Welcome");
    EXPECT_EQ(ui.centredCount(window()), 1);
}

TEST_F(FrontPanel, ALongDefaultTitleIsFittedToItsLabel) {
    state.content.defaultTitle = std::string(87, 'W');  // 4/3 of the label at 14 points
    frmMain().doRunNormal();
    EXPECT_FLOAT_EQ(mainControl("lblTitle").fontSize(), 9.45f);
    EXPECT_FLOAT_EQ(mainControl("lblTitle").width(), 9135);
}

TEST_F(FrontPanel, UnloadRunsTheIdleCheck) {
    frmMain().doRunNormal();
    sys.fakeClock.advanceMs(6000);
    // ends gives the exit code if the action ends the process, and nullopt if the process goes on.
    EXPECT_EQ(ends([&] { click(window(), "cmdClose"); }), std::nullopt)
        << "the window still counts as shown while it closes";
    // Loaded but not shown, the window no longer keeps the process alive, so unloading it ends the
    // process with code 0.
    window().load();
    EXPECT_EQ(ends([&] { window().unload(); }), 0);
}

TEST_F(FrontPanel, TheLinksOpenTheHelpAtItsStartAndAtTheFeatureTopic) {
    frmMain().doRunNormal();
    click(window(), "printerHelp");
    clickFeature(750, 150);
    click(window(), "detailHyperlink");
    EXPECT_EQ(sys.helpTargets, (std::vector<std::string>{kHelpFile, std::string(kHelpFile) + "::/usb.htm"}));
}

TEST_F(FrontPanel, ADoubleClickOpensTheTestConsoleOnlyWhileLogging) {
    frmMain().doRunNormal();
    send(window(), EventKind::DblClick, "");
    EXPECT_EQ(state.frmTest, nullptr);

    sys.enableLog();
    send(window(), EventKind::DblClick, "");
    ASSERT_NE(state.frmTest, nullptr);
    FrmTest* console = state.frmTest.get();
    EXPECT_TRUE(console->window().isVisible());

    // The console object outlives its closed window, which is why the same pointer is expected
    // after the next double click.
    platform::input::closeRequest(console->window());
    send(window(), EventKind::DblClick, "");
    EXPECT_EQ(state.frmTest.get(), console) << "created once, reused";
    EXPECT_TRUE(console->window().isVisible());
    // Three double clicks leave two entries, because the first came before the log was enabled.
    EXPECT_EQ(sys.logTexts(), (std::vector<std::string>(2, "frmMain.From_DblClick")));
}

TEST_F(FrontPanel, MovingOverTheBackgroundHidesOnlyTheHoverFrame) {
    frmMain().doRunNormal();
    clickFeature(200, 300);
    // The empty name sends the movement to the window itself and not to the picture. Shape1 0 is
    // the hover frame and 1 the frame of the selection, which must stay.
    send(window(), EventKind::MouseMove, "", -1, 50, 50);
    EXPECT_FALSE(mainControl("Shape1", 0).visible());
    EXPECT_TRUE(mainControl("Shape1", 1).visible());
}

}  // namespace
}  // namespace assistant
