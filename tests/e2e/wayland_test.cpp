// The desktop program in a Wayland session of its own (weston's headless
// backend): it runs natively, and a pop-up filled anew and the front panel of a
// plain start come to the front, where until then they stayed behind the
// window shown last. The compositor places the windows; their order from the
// top is read from its scene graph.
#include "desktop_fixture.h"
#include "weston.h"

namespace assistant::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSocket = "wayland-assistant";
constexpr const char* kWaylandPlugin = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so";

class Wayland : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        if (!isInstalled("weston") || !isInstalled("weston-debug") || !fs::exists(kWaylandPlugin))
            GTEST_SKIP() << "weston or qt6-wayland is missing; ./go installs them";
        weston = std::make_unique<Weston>(environment["XDG_RUNTIME_DIR"], kSocket, root / "weston.log");
        ASSERT_TRUE(weston->started()) << readWhole(root / "weston.log");
    }
    void TearDown() override {
        DesktopFixture::TearDown();
        weston.reset();
    }
    // As a Wayland session has it: no X display, the platform left to Qt.
    void configureSession() override {
        DesktopFixture::configureSession();
        environment["QT_QPA_PLATFORM"] = "";
        environment["DISPLAY"] = "";
        environment["WAYLAND_DISPLAY"] = kSocket;
        environment["XDG_SESSION_TYPE"] = "wayland";
    }

    // Waits until the resident shows `count` windows and the topmost is none of `below`; gives
    // its surface, or -1.
    int waitTop(pid_t resident, std::size_t count, const std::vector<int>& below) {
        int top = -1;
        const bool found = waitFor([&] {
            const std::vector<int> windows = weston->windowsFromTheTop(resident);
            if (windows.size() != count) return false;
            top = windows.front();
            return std::find(below.begin(), below.end(), top) == below.end();
        });
        return found ? top : -1;
    }

    std::unique_ptr<Weston> weston;
};

TEST_F(Wayland, RunsNativelyAndAPopUpFilledAnewAndAPlainStartsFrontPanelComeToTheFront) {
    const pid_t resident = launch({});
    ASSERT_TRUE(waitShown("frmMain", content().defaultTitle));
    const int panel = waitTop(resident, 1, {});
    ASSERT_GE(panel, 0) << "no Wayland window of the resident";

    EXPECT_EQ(runToEnd({"ERR_COVER_OPEN"}), 0);
    ASSERT_TRUE(waitShown("frmError", std::string(conditionOf(content(), "ERR_COVER_OPEN").title)));
    const int cover = waitTop(resident, 2, {panel});
    EXPECT_GE(cover, 0);
    EXPECT_EQ(runToEnd({"CARD_IN_SD"}), 0);
    ASSERT_TRUE(waitShown("frmError", std::string(conditionOf(content(), "CARD_IN_SD").title)));
    const int card = waitTop(resident, 3, {panel, cover});
    EXPECT_GE(card, 0);

    // The first pop-up, filled anew, comes back in front of the card's.
    const std::string jam(conditionOf(content(), "ERR_PAPER_JAM").title);
    EXPECT_EQ(runToEnd({"ERR_PAPER_JAM"}), 0);
    ASSERT_TRUE(waitTrace({{"window", "frmError"}, {"slot", "1"}, {"event", "changed"}, {"title", jam}}));
    const int refilled = waitTop(resident, 3, {card, panel});
    EXPECT_GE(refilled, 0) << "the refilled pop-up stayed behind";

    // A plain start brings the front panel in front of both pop-ups.
    EXPECT_EQ(runToEnd({}), 0);
    EXPECT_GE(waitTop(resident, 3, {card, refilled}), 0) << "the front panel stayed behind";
}

}  // namespace
}  // namespace assistant::testing
