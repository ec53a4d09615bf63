// The keyboard's reach on every build: Tab, Shift+Tab and Ctrl+Tab reach every
// control that takes the focus, from the one that has it once the window is
// shown (the read-only message box included and passed), Enter presses the
// button they reach, and the arrows reach the front panel's features; F1 and
// Escape act on the window whichever control has the focus.
#include "programs/program_suite.h"

#include "base/content_file.h"

#include <fstream>
#include <sstream>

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

// F1 stands for the window's help link: the front panel's opens the help at its
// start, a pop-up's at its condition's topic. Escape closes a pop-up, and leaves
// the front panel, which has no close key. The help goes to a stand-in that notes
// what it was given: on Linux the viewer that ASSISTANT_HELP_VIEWER names, on
// Windows a help control of the Windows build's tests in the prefix's system folder.
TEST_P(ProgramSuite, F1OpensTheWindowsHelpAndEscapeClosesAPopUpButNotTheFrontPanel) {
    const std::filesystem::path asked = root / "help-asked.txt";
    if (build().linuxServices()) {
        const std::filesystem::path viewer = root / "help-viewer.sh";
        std::ofstream(viewer) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << asked.string() << "\"\n";
        std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
        environment["ASSISTANT_HELP_VIEWER"] = viewer.string();
    } else {
#ifdef ASSISTANT_WINDOWS_FAKE_HELP
        const std::filesystem::path control = root / "prefix" / "drive_c" / "windows" / "system32" / "hhctrl.ocx";
        std::filesystem::remove(control);  // a link into the template prefix: never written through
        std::filesystem::copy_file(ASSISTANT_WINDOWS_FAKE_HELP, control);
        environment["WINEDLLOVERRIDES"] += ";hhctrl.ocx=n";
        environment["ASSISTANT_FAKE_HELP_LOG"] = "Z:" + asked.string();
#endif
    }
    // The help's file and topic, without the folder; on Windows only the displays (command 0).
    const auto helpAsked = [&] {
        std::vector<std::string> targets;
        std::istringstream lines(readWhole(asked));
        for (std::string line; std::getline(lines, line);) {
            if (!build().linuxServices() && line.find(" 0 0 ") == std::string::npos) continue;
            targets.push_back(line.substr(line.find_last_of("/\\", line.find("::")) + 1));
        }
        return targets;
    };

    startResident();
    ASSERT_TRUE(eventually([&] { return traceCount(shownEvent("frmMain")) == 1; }));
    ASSERT_TRUE(user().press("frmMain", {"Escape", "F1"}));
    EXPECT_TRUE(eventually([&] { return helpAsked() == std::vector<std::string>{"Printer02.chm"}; })) << readWhole(asked);

    EXPECT_EQ(runToEnd({"E01"}), 0);
    ASSERT_TRUE(eventually([&] { return traceCount(shownEvent("frmError")) == 1; }));
    ASSERT_TRUE(user().press("frmError:1", {"F1"}));
    EXPECT_TRUE(eventually([&] {
        return helpAsked() == std::vector<std::string>{"Printer02.chm", "Printer02.chm::/e01.htm"};
    })) << readWhole(asked);
    ASSERT_TRUE(user().press("frmError:1", {"Escape"}));
    EXPECT_TRUE(eventually([&] { return traceCount(unloadedEvent("frmError")) == 1; })) << "Escape left the pop-up";
    EXPECT_EQ(traceCount(unloadedEvent("frmMain")), 0) << "Escape closed the front panel";
}

}  // namespace
}  // namespace assistant::testing
