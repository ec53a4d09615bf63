// One resident instance per user and display: a start on another display is
// another session's and shows its windows there, where its user sees them.
#include "desktop_fixture.h"

namespace assistant::testing {
namespace {

class SessionScope : public DesktopFixture {};

TEST_F(SessionScope, AStartOnAnotherDisplayBecomesResidentThereAndOneOnTheSameDisplayHandsOver) {
    const pid_t first = launch({});
    ASSERT_TRUE(waitShown("frmMain", content().defaultTitle));

    const XServer other(1024, 768, root / "xvfb-other.log");
    environment["DISPLAY"] = other.display();
    const pid_t second = launch({});
    EXPECT_TRUE(waitFor([&] {
        return traceHas({{"pid", std::to_string(second)}, {"window", "frmMain"}, {"event", "shown"}});
    })) << "the start on " << other.display() << " handed its command to the resident on " << x->display();
    EXPECT_TRUE(waitFor([&] { return other.windowsTitled(kWindowTitle).size() == 1; }));

    // A later start on the first display still finds its own resident.
    environment["DISPLAY"] = x->display();
    EXPECT_EQ(waitExit(launch({"ERR_PAPER_JAM"})), 0);
    EXPECT_TRUE(waitFor([&] {
        return traceHas({{"pid", std::to_string(first)}, {"window", "frmError"}, {"event", "shown"}});
    }));
}

}  // namespace
}  // namespace assistant::testing
