// The front panel on a real X server: its start, its check box kept across
// starts, and the test console that a double-click opens while logging is on.
#include "desktop_fixture.h"

namespace assistant::testing {
namespace {
namespace fs = std::filesystem;

class FrontPanel : public DesktopFixture {};

TEST_F(FrontPanel, APlainStartShowsTheFrontPanelWithItsTitle) {
    launch({});
    ASSERT_TRUE(waitShown("frmMain", content().defaultTitle));
    EXPECT_TRUE(waitWindow(kWindowTitle, frmMainDesign())) << describeWindows(kWindowTitle);
    EXPECT_EQ(x->windowsTitled(kWindowTitle).size(), 1u) << describeWindows(kWindowTitle);
    screenshot("front-panel");
}

TEST_F(FrontPanel, TheBoxTickedIsStoredAndTheNextStartShowsItTicked) {
    const fs::path settings = root / "config" / "Kelvodyne" / "user.reg";
    const auto stored = [&](const char* value) {
        const std::string line = std::string("\"ShowCard\"=") + value;
        return waitFor([&] { return readWhole(settings).find(line) != std::string::npos; });
    };
    const platform::WindowDesign design = frmMainDesign();
    const pid_t first = launch({});
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, design);
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    const fs::path clear = screenshot("box-clear");

    clickControl(*panel, design, "chkDontShow");
    EXPECT_TRUE(stored("dword:00000000")) << readWhole(settings);
    clickControl(*panel, design, "cmdClose");
    EXPECT_TRUE(waitTrace({{"window", "frmMain"}, {"event", "unloaded"}}));
    EXPECT_TRUE(waitFor([&] { return x->windowsTitled(kWindowTitle).empty(); })) << describeWindows(kWindowTitle);
    // A fresh resident instance reads the box from the settings file at its Load.
    EXPECT_EQ(waitExit(first), 0);

    launch({});
    const std::optional<XWindow> again = waitWindow(kWindowTitle, design);
    ASSERT_TRUE(again) << describeWindows(kWindowTitle);
    const fs::path ticked = screenshot("box-ticked-at-the-next-start");
    EXPECT_LT(checkBoxBrightness(ticked, *again), checkBoxBrightness(clear, *panel) - 0.03)
        << "the box does not look ticked; see " << ticked;

    clickControl(*again, design, "chkDontShow");
    EXPECT_TRUE(stored("dword:00000001")) << readWhole(settings);
    screenshot("box-cleared");
}

class TestConsole : public DesktopFixture {
protected:
    TestConsole() : DesktopFixture(kScaleOne, true) {}
};

TEST_F(TestConsole, ADoubleClickOnTheBackgroundOpensItAndAClickInItsListBringsAPopUp) {
    launch({});
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);

    const std::optional<XWindow> consoleWindow = openTestConsole(*panel);
    ASSERT_TRUE(consoleWindow) << describeWindows(kConsoleTitle);
    EXPECT_EQ(countLogged("frmMain.From_DblClick"), 1);
    screenshot("test-console");

    const ConditionEntry& first = clickFirstCondition(*consoleWindow);
    EXPECT_TRUE(waitTrace({{"window", "frmError"}, {"slot", "1"}, {"event", "shown"}, {"title", std::string(first.title)}}));
    // The console starts the code without the blanks around it; a code may end in one.
    const std::string_view match = first.matchText;
    const std::string code(match.substr(0, match.find_last_not_of(' ') + 1));
    EXPECT_EQ(countLogged("setNewCommand ( " + code + " G:\\ )"), 1);
    const std::optional<XWindow> popUp = waitWindow(kWindowTitle, frmErrorDesign());
    ASSERT_TRUE(popUp) << describeWindows(kWindowTitle);
    EXPECT_TRUE(waitOnTop(*popUp, {*panel, *consoleWindow}));
    screenshot("pop-up-from-the-list");
}

}  // namespace
}  // namespace assistant::testing
