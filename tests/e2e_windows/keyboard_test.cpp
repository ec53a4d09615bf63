// The Windows program by keyboard under Wine: Tab, Shift+Tab and Ctrl+Tab reach
// every control, the read-only message box included and passed.
#include "e2e/keyboard_reach.h"
#include "wine_fixture.h"

namespace assistant::testing {
namespace {

class WineKeyboard : public KeyboardReach<WineFixture> {};

TEST_F(WineKeyboard, TabShiftTabAndCtrlTabReachTheFrontPanelsCloseAndEnterPressesIt) { walkTheFrontPanelToClose(); }

TEST_F(WineKeyboard, TabAndShiftTabReachAPopUpsAssistantAndClose) { walkAPopUpToAssistantAndClose(); }

TEST_F(WineKeyboard, TheArrowsReachEveryFeatureOfThePictureAndEnterOrSpaceClicksIt) { walkEveryFeature(); }

}  // namespace
}  // namespace assistant::testing
