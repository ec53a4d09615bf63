// The condition pop-ups on each desktop program: brought to the front by later
// starts, their Assistant button, the end once every window is closed, and what
// a screen reader outside the program hears of them.
#include "desktop/desktop_programs.h"

#include <chrono>

namespace assistant::testing {
namespace {

TYPED_TEST_SUITE(DesktopSuite, DesktopPrograms, DesktopNames);

TYPED_TEST(DesktopSuite, ALaterStartBringsEachKindsPopUpToTheFrontAndClosingEveryWindowEndsTheProgram) {
    const pid_t resident = this->launch({});
    const std::optional<XWindow> panel = this->waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << this->describeWindows(kWindowTitle);
    this->screenshot("front-panel");

    std::vector<XWindow> windows{*panel};
    const struct {
        const char* code;
        const char* slot;
    } cases[] = {{"ERR_PAPER_JAM", "1"}, {"CARD_IN_SD", "2"}, {"DEV_INK_LOW", "3"}};
    for (const auto& c : cases) {
        const ConditionEntry& entry = this->condition(c.code);
        EXPECT_EQ(this->runToEnd({c.code}), 0) << c.code;
        EXPECT_TRUE(this->waitTrace({{"window", "frmError"},
                                     {"slot", c.slot},
                                     {"event", "shown"},
                                     {"title", std::string(entry.title)},
                                     {"text", std::string(entry.message)}}))
            << c.code;
        const std::optional<XWindow> popUp = this->waitWindow(kWindowTitle, frmErrorDesign(), windows);
        ASSERT_TRUE(popUp) << c.code << ": " << this->describeWindows(kWindowTitle);
        EXPECT_TRUE(this->waitOnTop(*popUp, windows)) << c.code;
        this->screenshot(std::string("pop-up-") + c.code);
        windows.push_back(*popUp);
    }

    // Every window closed with its own Close button, the topmost first, each gone
    // before the next click; the idle end follows.
    for (std::size_t i = windows.size(); i-- > 0;) {
        this->clickControl(windows[i], i == 0 ? frmMainDesign() : frmErrorDesign(), "cmdClose");
        EXPECT_TRUE(this->waitFor([&] { return this->x->windowsTitled(kWindowTitle).size() == i; }))
            << this->describeWindows(kWindowTitle);
    }
    EXPECT_EQ(this->waitExit(resident, std::chrono::seconds(15)), 0);
    EXPECT_TRUE(this->traceHas({{"event", "exit"}, {"code", "0"}}));
}

TYPED_TEST(DesktopSuite, AssistantBringsUpTheFrontPanelAndAPopUpFilledAnewComesBackToTheFront) {
    const ConditionEntry& jam = this->condition("ERR_PAPER_JAM");
    this->launch({std::string(jam.matchText)});
    ASSERT_TRUE(this->waitShown("frmError", std::string(jam.title)));
    const std::optional<XWindow> popUp = this->waitWindow(kWindowTitle, frmErrorDesign());
    ASSERT_TRUE(popUp) << this->describeWindows(kWindowTitle);
    EXPECT_FALSE(this->traceHas({{"window", "frmMain"}, {"event", "shown"}}));

    this->clickControl(*popUp, frmErrorDesign(), "cmdOpenAssistant");
    ASSERT_TRUE(this->waitShown("frmMain", this->content().defaultTitle));
    const std::optional<XWindow> panel = this->waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << this->describeWindows(kWindowTitle);
    EXPECT_TRUE(this->waitOnTop(*panel, {*popUp}));
    EXPECT_FALSE(this->traceHas({{"window", "frmError"}, {"event", "unloaded"}})) << "the pop-up stays open";
    this->screenshot("front-panel-over-the-pop-up");

    // The pop-up is already on screen: it is filled anew and raised, not opened again.
    const ConditionEntry& out = this->condition("ERR_PAPER_OUT");
    EXPECT_EQ(this->runToEnd({std::string(out.matchText)}), 0);
    EXPECT_TRUE(this->waitTrace({{"window", "frmError"},
                                 {"slot", "1"},
                                 {"event", "changed"},
                                 {"title", std::string(out.title)},
                                 {"text", std::string(out.message)}}));
    EXPECT_TRUE(this->waitOnTop(*popUp, {*panel}));
    this->screenshot("pop-up-filled-anew-in-front");

    // The front panel is on screen behind the pop-up: Assistant brings it up again.
    this->clickControl(*popUp, frmErrorDesign(), "cmdOpenAssistant");
    EXPECT_TRUE(this->waitOnTop(*panel, {*popUp}));
    this->screenshot("front-panel-up-again");
}

// Each condition that a pop-up shows is announced as an alert named by it: when
// the pop-up comes up and when another condition fills it on screen. (The
// program starts plain first: on Linux, Qt's bridge joins the accessibility bus
// a moment after the start, and what a window tells before is lost.)
TYPED_TEST(DesktopSuite, AScreenReaderHearsEachConditionAPopUpShowsAsAnAlertNamedByIt) {
    this->listenForAlerts();
    if (this->IsSkipped() || this->HasFatalFailure()) return;
    const auto heard = [&] { return this->readWhole(this->root / "alerts-heard.txt"); };
    const std::string jam(this->condition("ERR_PAPER_JAM").title);
    const std::string out(this->condition("ERR_PAPER_OUT").title);
    this->launch({});
    ASSERT_TRUE(this->waitWindow(kWindowTitle, frmMainDesign())) << this->describeWindows(kWindowTitle);

    EXPECT_EQ(this->runToEnd({"ERR_PAPER_JAM"}), 0);
    EXPECT_TRUE(this->waitFor([&] { return this->alertsHeard() == std::vector<std::string>{jam}; })) << heard();
    EXPECT_EQ(this->runToEnd({"ERR_PAPER_OUT"}), 0);
    EXPECT_TRUE(this->waitTrace({{"window", "frmError"}, {"event", "changed"}, {"title", out}}));
    EXPECT_TRUE(this->waitFor([&] { return this->alertsHeard() == std::vector<std::string>{jam, out}; })) << heard();
}

}  // namespace
}  // namespace assistant::testing
