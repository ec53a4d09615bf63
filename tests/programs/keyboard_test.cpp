// The keyboard's reach on every build: Tab, Shift+Tab and Ctrl+Tab reach every
// control that takes the focus, from the one that has it once the window is
// shown (the read-only message box included and passed), Enter presses the
// button they reach, and the arrows reach the front panel's features.
#include "programs/program_suite.h"

#include "base/content_file.h"

namespace assistant::testing {
namespace {

using Keys = std::vector<std::string>;

TraceEvent shownEvent(const char* window) { return {{"window", window}, {"event", "shown"}}; }
TraceEvent unloadedEvent(const char* window) { return {{"window", window}, {"event", "unloaded"}}; }

// From the picture: the message box, the help link, the check box, then Close;
// or back round to Close at once.
TEST_P(ProgramSuite, TabShiftTabAndCtrlTabReachTheFrontPanelsCloseAndEnterPressesIt) {
    const Keys walks[] = {Keys(4, "Tab"), {"shift+Tab"}, Keys(4, "ctrl+Tab")};
    int round = 0;
    for (Keys keys : walks) {
        ++round;
        SCOPED_TRACE(keys.front());
        launch({});
        ASSERT_TRUE(eventually([&] { return traceCount(shownEvent("frmMain")) == round; }));
        keys.push_back("Return");
        ASSERT_TRUE(user().press("frmMain", keys));
        EXPECT_TRUE(eventually([&] { return traceCount(unloadedEvent("frmMain")) == round; })) << "Close was not reached";
    }
}

// From the message box, Shift+Tab goes back round to "Assistant", which brings up
// the front panel (closed again by its own keys); back in the pop-up the focus is
// where it was, and four Tabs go round past the message box and both links to "Close".
TEST_P(ProgramSuite, TabAndShiftTabReachAPopUpsAssistantAndClose) {
    startResident({"E01"});
    ASSERT_TRUE(eventually([&] { return traceCount(shownEvent("frmError")) == 1; }));
    ASSERT_TRUE(user().press("frmError:1", {"shift+Tab", "Return"}));
    ASSERT_TRUE(eventually([&] { return traceCount(shownEvent("frmMain")) == 1; })) << "Assistant was not reached";
    ASSERT_TRUE(user().press("frmMain", {"shift+Tab", "Return"}));
    ASSERT_TRUE(eventually([&] { return traceCount(unloadedEvent("frmMain")) == 1; }));
    ASSERT_TRUE(user().press("frmError:1", {"Tab", "Tab", "Tab", "Tab", "Return"}));
    EXPECT_TRUE(eventually([&] { return traceCount(unloadedEvent("frmError")) == 1; })) << "Close was not reached";
}

// With the picture focused, Right goes from feature to feature of the shipped
// content in its order and Return clicks each one; Home and Space click the first again.
TEST_P(ProgramSuite, TheArrowsReachEveryFeatureOfThePictureAndEnterOrSpaceClicksIt) {
    const std::string shipped = readWhole(ASSISTANT_SHIPPED_CONTENT);
    const std::optional<ContentTables> content = parseContentFile(shipped);
    ASSERT_TRUE(content);
    writeContent(shipped);
    const auto clicked = [](const PanelFeature& f) {
        return TraceEvent{{"window", "frmMain"},
                          {"event", "changed"},
                          {"title", std::string(f.title)},
                          {"text", std::string(f.explanation)}};
    };
    startResident();
    ASSERT_TRUE(eventually([&] { return traceCount(shownEvent("frmMain")) == 1; }));
    for (const PanelFeature& feature : content->features) {
        ASSERT_TRUE(user().press("frmMain", {"Right", "Return"}));
        EXPECT_TRUE(eventually([&] { return traceHas(clicked(feature)); })) << feature.title;
    }
    const PanelFeature& first = content->features.front();
    ASSERT_TRUE(user().press("frmMain", {"Home", "space"}));
    EXPECT_TRUE(eventually([&] { return traceCount(clicked(first)) == 2; })) << "Home and Space went back to the first";
}

}  // namespace
}  // namespace assistant::testing
