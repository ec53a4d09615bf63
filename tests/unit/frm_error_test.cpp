/*
 * Checks the pop-up windows that show a printer condition. A test picks a window by slot and hands
 * doError an index into the content's conditions, then reads the controls, the stacking order and
 * what the fake services recorded. Index 0 has a help topic and index 2 has none, which is why
 * tests often show one after the other in the same slot. Several tests rest on the difference
 * between showing a loaded window again and loading it anew.
 */
#include "services/mailbox.h"
#include "base/program_location.h"
#include "support/windows_fixture.h"

namespace assistant {
namespace {

class ConditionPopUp : public testing::WindowsFixture {
protected:
    // The index picks one control of a numbered group such as picGraphic; the default -1 is for a
    // control that stands alone.
    platform::Control& control(int slot, const std::string& name, int index = -1) {
        return popUp(slot).window().control(name, index);
    }
    void show(int slot, std::int16_t condition) { popUp(slot).doError(condition); }
};

TEST_F(ConditionPopUp, AConditionLoadsTheWindowFillsItAndBringsItToTheFront) {
    show(2, 0);
    platform::Window& window = popUp(2).window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.title(), kProductTitle);
    EXPECT_EQ(window.traceSlot(), 2);
    EXPECT_EQ(control(2, "lblTitle").text(), "Paper out");
    EXPECT_EQ(control(2, "txtMessage").text(), "Load paper.\r\n");
    EXPECT_EQ(popUp(2).detailTopic(), "paper.htm");
    EXPECT_TRUE(control(2, "detailHyperlink").visible());
    EXPECT_EQ(control(2, "cmdClose").text(), "Shut");
    EXPECT_EQ(control(2, "printerHelp").text(), "Help!");
    EXPECT_EQ(control(2, "cmdOpenAssistant").text(), "Front panel");
    EXPECT_EQ(control(2, "detailHyperlink").text(), "More...");
    EXPECT_EQ(control(2, "lblCopyright").text(), getCopyrightText(sys));
    EXPECT_EQ(popUp(2).titleFontSize(), 14);
    for (int index = 0; index < 5; ++index) EXPECT_FALSE(control(2, "picGraphic", index).visible()) << index;
    EXPECT_EQ(ui.stackingOrder().front(), &window);
}

TEST_F(ConditionPopUp, TheLastDisplayedComesToTheFrontWithoutMoving) {
    show(1, 0);
    show(2, 2);
    show(3, 2);
    // Slot 1 has to be behind another window here, or the next check would pass without anything
    // being raised.
    EXPECT_EQ(ui.stackingOrder().front(), &popUp(3).window());
    show(1, 2);
    EXPECT_EQ(ui.stackingOrder().front(), &popUp(1).window());
    EXPECT_EQ(control(1, "lblTitle").text(), "Disconnected");
    EXPECT_EQ(popUp(1).detailTopic(), "");
    // Slot 1 was shown twice but centred once: a second condition raises the loaded window and
    // leaves its place alone.
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(ui.centredCount(popUp(slot).window()), 1) << slot;
}

TEST_F(ConditionPopUp, AnUnknownConditionShowsEmptyTextsAndKeepsTheTopic) {
    // The content holds three conditions, so 3 is the first index past the end; -1 and 32767 try a
    // negative index and the largest one the type can hold.
    for (const std::int16_t unknown : {std::int16_t{3}, std::int16_t{-1}, std::int16_t{32767}}) {
        SCOPED_TRACE(unknown);
        show(1, 0);
        show(1, unknown);
        EXPECT_TRUE(popUp(1).window().isVisible());
        EXPECT_EQ(control(1, "lblTitle").text(), "");
        EXPECT_EQ(control(1, "txtMessage").text(), "");
        EXPECT_EQ(popUp(1).detailTopic(), "paper.htm");
    }
}

TEST_F(ConditionPopUp, EveryTitleStartsAgainFromTheTitleSize) {
    static const std::string wide(87, 'W');  // 4/3 of the label's width at 14 points
    content.conditions[0].title = wide;
    useContent();
    show(1, 0);
    // At 14 × 3/4 = 10.5 points the text would just fill the label; the expected 9.45 is nine
    // tenths of that.
    EXPECT_FLOAT_EQ(control(1, "lblTitle").fontSize(), 9.45f);
    EXPECT_FLOAT_EQ(control(1, "lblTitle").width(), 9135);
    show(1, 2);
    // A short title after the shrunken one must be back at 14, so the fitting may not start from
    // the size the last title left.
    EXPECT_FLOAT_EQ(control(1, "lblTitle").fontSize(), 14.0f);
}

TEST_F(ConditionPopUp, CloseUnloadsAndTheNextConditionLoadsAfresh) {
    show(1, 0);
    control(1, "cmdClose").setText("changed");
    // Moves the clock away from the time of showing, so that a lastActivity left from before the
    // close cannot pass for one set by it.
    sys.fakeClock.advanceMs(10'000);
    click(popUp(1).window(), "cmdClose");
    EXPECT_FALSE(popUp(1).window().isLoaded());
    EXPECT_EQ(state.lastActivity, sys.fakeClock.localNow()) << "the idle check ran while the window still showed";

    show(1, 2);
    EXPECT_EQ(control(1, "cmdClose").text(), "Shut");
    EXPECT_EQ(ui.centredCount(popUp(1).window()), 1);
}

TEST_F(ConditionPopUp, AssistantPostsTheEmptyCommandAndTheWindowStays) {
    show(1, 0);
    click(popUp(1).window(), "cmdOpenAssistant");
    // A lone bar is a batch of one empty command, which the interpreter answers by showing the
    // front panel.
    EXPECT_EQ(sys.files[getMailboxPath(state.location)], "|");
    EXPECT_TRUE(popUp(1).window().isVisible());
}

TEST_F(ConditionPopUp, TheLinksOpenTheTopicOrTheStartOfTheHelp) {
    show(1, 0);
    click(popUp(1).window(), "detailHyperlink");
    click(popUp(1).window(), "printerHelp");
    show(1, 2);  // a condition without a topic
    click(popUp(1).window(), "detailHyperlink");
    EXPECT_EQ(sys.helpTargets, (std::vector<std::string>{std::string(kHelpFile) + "::/paper.htm", kHelpFile, kHelpFile}));
}

}  // namespace
}  // namespace assistant
