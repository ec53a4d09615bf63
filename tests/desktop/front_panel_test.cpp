// The front panel on each desktop program: its check box kept across starts
// and the test console that a double-click opens while logging is on.
#include "desktop/desktop_programs.h"

namespace assistant::testing {
namespace {

TYPED_TEST_SUITE(DesktopSuite, DesktopPrograms, DesktopNames);

TYPED_TEST(DesktopSuite, TheBoxTickedIsStoredAndTheNextStartShowsItTicked) {
    const auto stored = [&](long value) { return this->waitFor([&] { return this->storedShowCard() == value; }); };
    const platform::WindowDesign design = frmMainDesign();
    const pid_t first = this->launch({});
    const std::optional<XWindow> panel = this->waitWindow(kWindowTitle, design);
    ASSERT_TRUE(panel) << this->describeWindows(kWindowTitle);
    const std::filesystem::path clear = this->screenshot("box-clear");

    this->clickControl(*panel, design, "chkDontShow");
    EXPECT_TRUE(stored(0));
    this->clickControl(*panel, design, "cmdClose");
    EXPECT_TRUE(this->waitTrace({{"window", "frmMain"}, {"event", "unloaded"}}));
    EXPECT_TRUE(this->waitFor([&] { return this->x->windowsTitled(kWindowTitle).empty(); }))
        << this->describeWindows(kWindowTitle);
    // A fresh resident instance reads the box from the settings at its Load.
    EXPECT_EQ(this->waitExit(first, std::chrono::seconds(15)), 0);

    this->launch({});
    const std::optional<XWindow> again = this->waitWindow(kWindowTitle, design);
    ASSERT_TRUE(again) << this->describeWindows(kWindowTitle);
    const std::filesystem::path ticked = this->screenshot("box-ticked-at-the-next-start");
    if (TypeParam::kTickShowsInScreenshots) {
        EXPECT_LT(this->checkBoxBrightness(ticked, *again), this->checkBoxBrightness(clear, *panel) - 0.03)
            << "the box does not look ticked; see " << ticked;
    }
    // A click that clears the box stores 1 only if the new instance showed it ticked.
    this->clickControl(*again, design, "chkDontShow");
    EXPECT_TRUE(stored(1));
    this->screenshot("box-cleared");
}

TYPED_TEST(DesktopSuite, ADoubleClickOnTheBackgroundOpensTheConsoleAndAClickInItsListBringsAPopUp) {
    this->launch({});
    const std::optional<XWindow> panel = this->waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << this->describeWindows(kWindowTitle);

    const std::optional<XWindow> consoleWindow = this->openTestConsole(*panel);
    ASSERT_TRUE(consoleWindow) << this->describeWindows(kConsoleTitle);
    EXPECT_EQ(this->countLogged("frmMain.From_DblClick"), 1);
    this->screenshot("test-console");

    const ConditionEntry& first = this->clickFirstCondition(*consoleWindow);
    EXPECT_TRUE(this->waitTrace(
        {{"window", "frmError"}, {"slot", "1"}, {"event", "shown"}, {"title", std::string(first.title)}}));
    // The console starts the code without the blanks around it; a code may end in one.
    const std::string_view match = first.matchText;
    const std::string code(match.substr(0, match.find_last_not_of(' ') + 1));
    EXPECT_EQ(this->countLogged("setNewCommand ( " + code + " G:\\ )"), 1);
    const std::optional<XWindow> popUp = this->waitWindow(kWindowTitle, frmErrorDesign());
    ASSERT_TRUE(popUp) << this->describeWindows(kWindowTitle);
    EXPECT_TRUE(this->waitOnTop(*popUp, {*panel, *consoleWindow}));
    this->screenshot("pop-up-from-the-list");
}

}  // namespace
}  // namespace assistant::testing
