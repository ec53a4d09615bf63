// The condition pop-ups on a real X server: brought to the front by later
// starts, their Assistant button, and the idle end once the last one closes.
#include "desktop_fixture.h"

#include <chrono>

namespace assistant::testing {
namespace {

class PopUps : public DesktopFixture {
protected:
    static const ConditionEntry& condition(const std::string& code) {
        for (const ConditionEntry& entry : content().conditions)
            if (entry.matchText == code) return entry;
        // An unknown code throws, which GoogleTest reports as a failure of the running test, so
        // callers use the entry without checking it.
        throw std::invalid_argument("no condition " + code);
    }
};

TEST_F(PopUps, ALaterStartBringsThePopUpOfItsConditionToTheFront) {
    launch({});
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    screenshot("front-panel");

    // The front panel and the pop-ups are looked up under one title, so the windows already found
    // are passed along to tell a new pop-up from them.
    std::vector<XWindow> earlier{*panel};
    // Each code has a slot of its own, so the three pop-ups stay open side by side instead of one
    // being filled anew.
    const struct {
        const char* code;
        const char* slot;
    } cases[] = {{"ERR_PAPER_JAM", "1"}, {"CARD_IN_SD", "2"}, {"DEV_INK_LOW", "3"}};
    for (const auto& c : cases) {
        // The later start has to end by itself with 0, while the pop-up it asked for stays on
        // screen.
        EXPECT_EQ(runToEnd({c.code}), 0) << c.code;
        EXPECT_TRUE(waitTrace(
            {{"window", "frmError"}, {"slot", c.slot}, {"event", "shown"}, {"title", std::string(condition(c.code).title)}}))
            << c.code;
        const std::optional<XWindow> popUp = waitWindow(kWindowTitle, frmErrorDesign(), earlier);
        ASSERT_TRUE(popUp) << c.code << ": " << describeWindows(kWindowTitle);
        EXPECT_TRUE(waitOnTop(*popUp, earlier)) << c.code;
        screenshot(std::string("pop-up-") + c.code);
        // Added only after the checks, so the list holds just the windows the next pop-up must
        // cover: one for the first, three for the last.
        earlier.push_back(*popUp);
    }
}

TEST_F(PopUps, AssistantBringsUpTheFrontPanelAndAPopUpFilledAnewComesBackToTheFront) {
    const ConditionEntry& jam = condition("ERR_PAPER_JAM");
    launch({std::string(jam.matchText)});
    ASSERT_TRUE(waitShown("frmError", std::string(jam.title)));
    const std::optional<XWindow> popUp = waitWindow(kWindowTitle, frmErrorDesign());
    ASSERT_TRUE(popUp) << describeWindows(kWindowTitle);
    // Has to come before the click below, which is what puts this event into the trace.
    EXPECT_FALSE(traceHas({{"window", "frmMain"}, {"event", "shown"}}));

    clickControl(*popUp, frmErrorDesign(), "cmdOpenAssistant");
    ASSERT_TRUE(waitShown("frmMain", content().defaultTitle));
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    EXPECT_TRUE(waitOnTop(*panel, {*popUp}));
    EXPECT_FALSE(traceHas({{"window", "frmError"}, {"event", "unloaded"}})) << "the pop-up stays open";
    screenshot("front-panel-over-the-pop-up");

    // The pop-up is already on screen: it is filled anew and raised, not opened again.
    const ConditionEntry& out = condition("ERR_PAPER_OUT");
    EXPECT_EQ(runToEnd({std::string(out.matchText)}), 0);
    // Both paper conditions use slot 1, hence "changed" and not "shown" for the second one.
    EXPECT_TRUE(waitTrace(
        {{"window", "frmError"}, {"slot", "1"}, {"event", "changed"}, {"title", std::string(out.title)}, {"text", std::string(out.message)}}));
    EXPECT_TRUE(waitOnTop(*popUp, {*panel}));
    screenshot("pop-up-filled-anew-in-front");

    // The front panel is on screen behind the pop-up: Assistant brings it up again.
    clickControl(*popUp, frmErrorDesign(), "cmdOpenAssistant");
    // Only the stacking order can prove this second click: the trace already holds the panel's
    // "shown" event from the first.
    EXPECT_TRUE(waitOnTop(*panel, {*popUp}));
    screenshot("front-panel-up-again");
}

TEST_F(PopUps, ClosingTheLastWindowEndsTheProgramAfterItsIdleTime) {
    const ConditionEntry& ink = condition("DEV_INK_LOW");
    const pid_t pid = launch({std::string(ink.matchText)});
    ASSERT_TRUE(waitShown("frmError", std::string(ink.title)));
    const std::optional<XWindow> popUp = waitWindow(kWindowTitle, frmErrorDesign());
    ASSERT_TRUE(popUp) << describeWindows(kWindowTitle);
    screenshot("pop-up");

    clickControl(*popUp, frmErrorDesign(), "cmdClose");
    // The slot goes with the condition, not with the order of opening: this lone pop-up is in slot
    // 3.
    ASSERT_TRUE(waitTrace({{"window", "frmError"}, {"slot", "3"}, {"event", "unloaded"}}));
    // Taken once the trace shows the unload, so a little of the idle time has already passed:
    // noticed 0.3 s late, an exit after 5.1 s measures 4.8 s, which the lower bound of 4.5 allows.
    // The window check and screenshot that follow count as idle time too.
    const auto closed = std::chrono::steady_clock::now();
    EXPECT_TRUE(waitFor([&] { return x->windowsTitled(kWindowTitle).empty(); })) << describeWindows(kWindowTitle);
    screenshot("nothing-left");

    // Waits longer than the 8 s allowed below, so that a late exit fails with its measured time
    // and not as a program still running.
    const std::optional<int> code = waitExit(pid, std::chrono::seconds(12));
    const std::chrono::duration<double> idle = std::chrono::steady_clock::now() - closed;
    ASSERT_TRUE(code) << "still running " << idle.count() << " s after the last window closed";
    EXPECT_EQ(*code, 0);
    // More than 5 whole seconds after the last moment the pop-up was seen.
    EXPECT_GE(idle.count(), 4.5);
    EXPECT_LE(idle.count(), 8.0);
    EXPECT_TRUE(traceHas({{"pid", std::to_string(pid)}, {"event", "exit"}, {"code", "0"}}));
}

}  // namespace
}  // namespace assistant::testing
