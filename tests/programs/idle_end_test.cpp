// The idle end timed on every build: a resident whose last pop-up a user closed
// lives more than 5 whole seconds longer, counted from the click (the close
// itself may take a while on screen: Wine destroys a window slowly), then ends.
#include "programs/program_suite.h"

#include <chrono>

namespace assistant::testing {
namespace {

using Clock = std::chrono::steady_clock;

TEST_P(ProgramSuite, ClosingTheLastPopUpEndsTheProgramMoreThanFiveSecondsLater) {
    const pid_t resident = startResident({"E01"});
    ASSERT_TRUE(eventually([&] { return shown("frmError", "Paper out"); }));
    ASSERT_TRUE(user().reach("frmError:1"));
    const Clock::time_point clicked = Clock::now();
    ASSERT_TRUE(user().click("frmError:1", "cmdClose"));
    EXPECT_TRUE(eventually([&] { return traceHas({{"window", "frmError"}, {"event", "unloaded"}}); }));

    const std::optional<int> code = waitEnd(resident, std::chrono::seconds(8));
    const std::chrono::duration<double> idle = Clock::now() - clicked;
    ASSERT_TRUE(code) << "still running " << idle.count() << " s after the click";
    EXPECT_EQ(*code, 0);
    EXPECT_GT(idle.count(), 5.0);
    EXPECT_EQ(countLogged("End Assistant"), 1);
}

}  // namespace
}  // namespace assistant::testing
