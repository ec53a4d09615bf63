// The desktop program by keyboard on Xvfb: Tab, Shift+Tab and Ctrl+Tab reach
// every control, and Enter presses the focused button as Space does.
#include "e2e/keyboard_reach.h"

namespace assistant::testing {
namespace {

class DesktopKeyboard : public KeyboardReach<DesktopFixture> {};

TEST_F(DesktopKeyboard, TabShiftTabAndCtrlTabReachTheFrontPanelsCloseAndEnterPressesIt) { walkTheFrontPanelToClose(); }

TEST_F(DesktopKeyboard, TabAndShiftTabReachAPopUpsAssistantAndClose) { walkAPopUpToAssistantAndClose(); }

TEST_F(DesktopKeyboard, TheArrowsReachEveryFeatureOfThePictureAndEnterOrSpaceClicksIt) { walkEveryFeature(); }

}  // namespace
}  // namespace assistant::testing
