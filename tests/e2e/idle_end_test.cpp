// The idle end timed on the Linux desktop program: more than 5 whole seconds
// after the last pop-up closed. (Under Wine a command is acted on some 2 s after
// the later start ends, during which no check notes the pop-up as seen, so the end comes
// early there; see the team notes.)
#include "desktop_fixture.h"

#include <chrono>

namespace assistant::testing {
namespace {

class IdleEnd : public DesktopFixture {};

TEST_F(IdleEnd, ClosingTheLastWindowEndsTheProgramAfterItsIdleTime) {
    const ConditionEntry& ink = conditionOf(content(), "DEV_INK_LOW");
    const pid_t pid = launch({std::string(ink.matchText)});
    ASSERT_TRUE(waitShown("frmError", std::string(ink.title)));
    const std::optional<XWindow> popUp = waitWindow(kWindowTitle, frmErrorDesign());
    ASSERT_TRUE(popUp) << describeWindows(kWindowTitle);
    screenshot("pop-up");

    clickControl(*popUp, frmErrorDesign(), "cmdClose");
    ASSERT_TRUE(waitTrace({{"window", "frmError"}, {"slot", "3"}, {"event", "unloaded"}}));
    const auto closed = std::chrono::steady_clock::now();
    EXPECT_TRUE(waitFor([&] { return x->windowsTitled(kWindowTitle).empty(); }))
        << describeWindows(kWindowTitle);
    screenshot("nothing-left");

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
