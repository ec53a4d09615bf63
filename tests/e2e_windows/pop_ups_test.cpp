// The condition pop-ups of the Windows program under Wine: each kind from a
// later start, its Close, and the idle end of the resident instance.
#include "wine_fixture.h"

namespace assistant::testing {
namespace {

class WinePopUps : public WineFixture {};

TEST_F(WinePopUps, EachKindComesFromALaterStartAndClosingTheLastEndsTheProgram) {
    const pid_t resident = launch({});
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);

    std::vector<XWindow> windows{*panel};
    const struct {
        const char* code;
        const char* slot;
    } cases[] = {{"ERR_PAPER_JAM", "1"}, {"CARD_IN_SD", "2"}, {"DEV_INK_LOW", "3"}};
    for (const auto& c : cases) {
        const ConditionEntry* entry = nullptr;
        for (const ConditionEntry& condition : content().conditions)
            if (condition.matchText == c.code) entry = &condition;
        ASSERT_TRUE(entry) << c.code;
        EXPECT_EQ(runToEnd({c.code}), 0) << c.code;
        EXPECT_TRUE(waitTrace({{"window", "frmError"},
                               {"slot", c.slot},
                               {"event", "shown"},
                               {"title", std::string(entry->title)},
                               {"text", std::string(entry->message)}}))
            << c.code;
        const std::optional<XWindow> popUp = waitWindow(kWindowTitle, frmErrorDesign(), windows);
        ASSERT_TRUE(popUp) << c.code << ": " << describeWindows(kWindowTitle);
        EXPECT_TRUE(waitOnTop(*popUp, windows)) << c.code;
        screenshot(std::string("pop-up-") + c.code);
        windows.push_back(*popUp);
    }

    // Every window closed with its own Close button, the topmost first, each gone
    // before the next click; the idle end follows.
    for (std::size_t i = windows.size(); i-- > 0;) {
        clickControl(windows[i], i == 0 ? frmMainDesign() : frmErrorDesign(), "cmdClose");
        EXPECT_TRUE(waitFor([&] { return x->windowsTitled(kWindowTitle).size() == i; }))
            << describeWindows(kWindowTitle);
    }
    EXPECT_EQ(waitExit(resident, std::chrono::seconds(15)), 0);
    EXPECT_TRUE(traceHas({{"event", "exit"}, {"code", "0"}}));
}

TEST_F(WinePopUps, AssistantRaisesTheFrontPanelAndAPopUpFilledAnewComesBackToTheFront) {
    const auto condition = [](const std::string& code) {
        for (const ConditionEntry& entry : content().conditions)
            if (entry.matchText == code) return entry;
        throw std::invalid_argument("no condition " + code);
    };
    const ConditionEntry jam = condition("ERR_PAPER_JAM");
    launch({std::string(jam.matchText)});
    ASSERT_TRUE(waitShown("frmError", std::string(jam.title)));
    const std::optional<XWindow> popUp = waitWindow(kWindowTitle, frmErrorDesign());
    ASSERT_TRUE(popUp) << describeWindows(kWindowTitle);

    clickControl(*popUp, frmErrorDesign(), "cmdOpenAssistant");
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    EXPECT_TRUE(waitOnTop(*panel, {*popUp}));

    // The pop-up on screen already is filled anew and raised, not opened again.
    const ConditionEntry out = condition("ERR_PAPER_OUT");
    EXPECT_EQ(runToEnd({std::string(out.matchText)}), 0);
    EXPECT_TRUE(waitTrace({{"window", "frmError"},
                           {"slot", "1"},
                           {"event", "changed"},
                           {"title", std::string(out.title)},
                           {"text", std::string(out.message)}}));
    EXPECT_TRUE(waitOnTop(*popUp, {*panel}));
    screenshot("pop-up-filled-anew-in-front");

    // The front panel lies behind the pop-up: Assistant raises it again.
    clickControl(*popUp, frmErrorDesign(), "cmdOpenAssistant");
    EXPECT_TRUE(waitOnTop(*panel, {*popUp}));
}

}  // namespace
}  // namespace assistant::testing
