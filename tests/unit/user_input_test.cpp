// The rules about a user's input, which every backend leaves to the core: the
// tab order, Enter and Space, a tick or a choice before its Click, the guard.
#include "services/settings_store.h"
#include "support/windows_fixture.h"

#include <stdexcept>

namespace assistant {
namespace {

using platform::Key;
namespace input = platform::input;

class UserInput : public testing::WindowsFixture {
protected:
    platform::Window& console() {
        // Made at the first call and kept in state, so later calls show the same window.
        if (!state.frmTest) state.frmTest = std::make_unique<FrmTest>(state);
        state.frmTest->show();
        return state.frmTest->window();
    }
    static std::string focusOf(platform::Window& window) {
        const platform::Control* focused = platform::headless::HeadlessWindowPlatform::focusedControl(window);
        return focused ? focused->name() : "<none>";
    }
    // Where the focus goes at each of `count` presses of Tab (or Shift+Tab).
    static std::vector<std::string> walk(platform::Window& window, int count, bool backwards = false) {
        // Records the focus after each press, not before: the starting control appears only if the
        // walk comes back to it.
        std::vector<std::string> seen;
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(press(window, Key::Tab, backwards));
            seen.push_back(focusOf(window));
        }
        return seen;
    }
    void focusOn(platform::Window& window, const std::string& control) { window.focus(window.control(control)); }
};

using Names = std::vector<std::string>;

TEST_F(UserInput, TabGoesRoundEveryControlThatTakesTheFocusAndShiftTabBack) {
    frmMain().doRunNormal();
    popUp(1).doError(0, "");
    platform::Window& test = console();
    const struct {
        platform::Window& window;
        Names order;  // from the control that has the focus once shown
    } cases[] = {
        {frmMain().window(), {"Picture1", "txtMessage", "printerHelp", "chkDontShow", "cmdClose"}},
        {popUp(1).window(), {"txtMessage", "detailHyperlink", "printerHelp", "cmdClose", "cmdOpenAssistant"}},
        {test, {"cmdInsertCard", "cmdRun", "cmdClear", "lstErrors"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.name());
        EXPECT_EQ(focusOf(c.window), c.order.front()) << "a window shown has the focus on its first stop";
        const int n = static_cast<int>(c.order.size());
        // One press moves off the first stop, so the expected walk is the order turned by one: A,
        // B, C becomes B, C, A. It ends where it began, which is where the backward walk has to
        // start.
        Names forward(c.order.begin() + 1, c.order.end());
        forward.push_back(c.order.front());
        EXPECT_EQ(walk(c.window, n), forward);
        // From the first stop Shift+Tab wraps to the last, so the plain reverse is right: the test
        // window goes lstErrors, cmdClear, cmdRun, cmdInsertCard.
        const Names backward(c.order.rbegin(), c.order.rend());
        EXPECT_EQ(walk(c.window, n, true), backward);
    }
}

TEST_F(UserInput, TheTabOrderFollowsWhatIsOnScreenAndStartsFromNoFocusAtEitherEnd) {
    frmMain().doRunNormal();
    platform::Window& panel = frmMain().window();
    // The point lies in the first feature, 100 to 400 across and 200 to 500 down. The click below
    // carries no position, so the feature has to be pointed at first.
    pointAt(150, 250);
    click(panel, "Picture1");  // shows the detail link
    focusOn(panel, "txtMessage");
    EXPECT_EQ(walk(panel, 1), Names{"detailHyperlink"});

    // The control passed in counts, not the window's own focus, which is still on detailHyperlink.
    // Null means no focus: Tab enters at the first stop and Shift+Tab at the last.
    EXPECT_TRUE(input::key(panel, nullptr, {Key::Tab, false}));
    EXPECT_EQ(focusOf(panel), "Picture1");
    EXPECT_TRUE(input::key(panel, nullptr, {Key::Tab, true}));
    EXPECT_EQ(focusOf(panel), "cmdClose");

    // Ctrl+Tab moves as Tab does; any other key with Ctrl is left alone.
    EXPECT_TRUE(input::key(panel, &mainControl("cmdClose"), {Key::Tab, false, true}));
    EXPECT_EQ(focusOf(panel), "Picture1");
    // The third member of the key is Ctrl. False means that the core did not use the key.
    for (const Key key : {Key::Enter, Key::Space, Key::Help, Key::Right})
        EXPECT_FALSE(input::key(panel, &mainControl("Picture1"), {key, false, true}));
    EXPECT_FALSE(mainControl("Picture1").toolTipArea()) << "no feature was pointed at by the keyboard";
}

TEST_F(UserInput, EnterAndSpacePressTheFocusedButtonOrLinkAndSpaceTicksTheBox) {
    frmMain().doRunNormal();
    popUp(1).doError(0, "");
    platform::Window& panel = frmMain().window();
    platform::Window& popUpWindow = popUp(1).window();

    for (const Key key : {Key::Enter, Key::Space}) {
        focusOn(popUpWindow, "printerHelp");
        EXPECT_TRUE(press(popUpWindow, key));
        focusOn(popUpWindow, "detailHyperlink");
        EXPECT_TRUE(press(popUpWindow, key));
    }
    // Each key presses printerHelp and then the link, so the pair appears twice. The bare file
    // comes from the button; paper.htm is the topic of condition 0, which the pop-up shows.
    EXPECT_EQ(sys.helpTargets, (Names{kHelpFile, std::string(kHelpFile) + "::/paper.htm", kHelpFile,
                                      std::string(kHelpFile) + "::/paper.htm"}));

    focusOn(panel, "chkDontShow");
    // Enter is tried while the box is still clear, so a tick made by it would show in the next
    // check.
    EXPECT_FALSE(press(panel, Key::Enter)) << "Enter leaves a check box alone";
    EXPECT_EQ(mainControl("chkDontShow").checked(), 0);
    EXPECT_TRUE(press(panel, Key::Space));
    EXPECT_EQ(mainControl("chkDontShow").checked(), 1);
    EXPECT_EQ(readRegLong(sys, "ShowCard", 1), 0) << "the tick reached the box before its Click";

    focusOn(panel, "txtMessage");
    // The text box has no use for these keys, so they are reported as not handled.
    for (const Key key : {Key::Enter, Key::Space, Key::Left, Key::End}) EXPECT_FALSE(press(panel, key));

    focusOn(panel, "cmdClose");
    EXPECT_TRUE(press(panel, Key::Enter));
    // The button's Click has unloaded the panel during the key press, so the next press meets a
    // window without controls.
    EXPECT_FALSE(panel.isLoaded());
    EXPECT_FALSE(press(panel, Key::Tab)) << "a window that is gone takes no keys";
}

TEST_F(UserInput, ATickOrAChoiceReachesItsControlBeforeItsClick) {
    frmMain().doRunNormal();
    input::toggle(frmMain().window(), mainControl("chkDontShow"), true);
    // In both checks the last argument is the opposite of the value expected, so getting that
    // argument back would fail. A Click handled before the tick changed would store the old state.
    EXPECT_EQ(readRegLong(sys, "ShowCard", 1), 0);
    input::toggle(frmMain().window(), mainControl("chkDontShow"), false);
    EXPECT_EQ(readRegLong(sys, "ShowCard", 0), 1);

    platform::Window& test = console();
    platform::Control& list = test.control("lstErrors");
    input::choose(test, list, 2);
    EXPECT_EQ(list.selectedIndex(), 2);
    ASSERT_EQ(sys.started.size(), 1u);
    // Rows count from 0, so row 2 is the third condition of the fixture, D01.
    EXPECT_EQ(sys.started[0].arguments, (Names{"D01", "G:\\"}));

    input::choose(test, list, 7);  // no such row: the choice stays, the Click still comes
    EXPECT_EQ(list.selectedIndex(), 2);
    // Row 2 is still selected when the second Click runs, hence another start with the same
    // arguments.
    ASSERT_EQ(sys.started.size(), 2u);
    EXPECT_EQ(sys.started[1].arguments, (Names{"D01", "G:\\"}));
}

TEST_F(UserInput, AHandlersFailureNeverReachesTheBackend) {
    platform::WindowDesign design;
    design.name = "frmProbe";
    platform::ControlDesign button;
    button.name = "cmdFail";
    button.kind = platform::ControlKind::Button;
    button.tabIndex = 0;
    design.controls = {button};
    platform::Window window(ui, design);
    int runs = 0;
    // The two handlers throw different types, a standard exception here and a PlatformError on
    // unload, and neither may leave the input functions.
    window.on(platform::EventKind::Click, "cmdFail", [&](const platform::Event&) {
        ++runs;
        throw std::runtime_error("refused");
    });
    window.onUnload([] { throw platform::PlatformError("refused"); });
    window.show();
    const platform::Control& control = window.control("cmdFail");
    EXPECT_NO_THROW(input::click(window, &control));
    EXPECT_NO_THROW(input::key(window, &control, {Key::Enter, false}));
    // One run from the click and one from Enter: the handler did throw each time, and its first
    // failure did not keep it from being called again.
    EXPECT_EQ(runs, 2);
    EXPECT_NO_THROW(input::closeRequest(window));
}

}  // namespace
}  // namespace assistant
