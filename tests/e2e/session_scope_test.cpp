// One resident instance per user and display: a start on another display is
// another session's and shows its windows there, where its user sees them.
#include "desktop_fixture.h"

#include <csignal>
#include <thread>

namespace assistant::testing {
namespace {

class SessionScope : public DesktopFixture {};

TEST_F(SessionScope, AStartOnAnotherDisplayBecomesResidentThereAndNeitherTakesTheOthersCommands) {
    const pid_t first = launch({});
    ASSERT_TRUE(waitShown("frmMain", content().defaultTitle));

    const XServer other(1024, 768, root / "xvfb-other.log");
    environment["DISPLAY"] = other.display();
    const pid_t second = launch({});
    EXPECT_TRUE(waitFor([&] {
        return traceHas({{"pid", std::to_string(second)}, {"window", "frmMain"}, {"event", "shown"}});
    })) << "the start on " << other.display() << " handed its command to the resident on " << x->display();
    EXPECT_TRUE(waitFor([&] { return other.windowsTitled(kWindowTitle).size() == 1; }));

    // Both residents poll in the same folder. While the first one is stopped, a
    // command for its display waits for it: the other display's resident leaves it.
    ::kill(first, SIGSTOP);
    environment["DISPLAY"] = x->display();
    EXPECT_EQ(waitExit(launch({"ERR_PAPER_JAM"})), 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));  // more than three polls of the other resident
    ::kill(first, SIGCONT);
    EXPECT_TRUE(waitFor([&] {
        return traceHas({{"pid", std::to_string(first)}, {"window", "frmError"}, {"event", "shown"}});
    }));
    EXPECT_FALSE(traceHas({{"pid", std::to_string(second)}, {"window", "frmError"}}));
}

}  // namespace
}  // namespace assistant::testing
