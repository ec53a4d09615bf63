// The front panel as a screen reader reads it from outside, over AT-SPI: a
// session bus and an accessibility bus of the test's own, and the tree read by
// a client of the desktop's accessibility library.
#include "desktop_fixture.h"

#include "e2e/accessibility_bus.h"

#include <sstream>

namespace assistant::testing {
namespace {

class ScreenReader : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        if (const std::optional<std::string> why = AccessibilityBus::missing()) GTEST_SKIP() << *why;
        bus_ = std::make_unique<AccessibilityBus>(root, x->display());
        ASSERT_TRUE(bus_->started()) << readWhole(root / "session-bus.log") << readWhole(root / "accessibility-bus.log");
        for (const auto& [name, value] : testkit::variablesOf(bus_->programEnvironment())) environment[name] = value;
    }
    void TearDown() override {
        DesktopFixture::TearDown();
        bus_.reset();
    }

    // The tree's lines, without their indentation; only the focused nodes when `focusedOnly`.
    std::vector<std::string> readTree(bool focusedOnly = false) const {
        std::vector<std::string> arguments{"tarvikmon"};
        if (focusedOnly) arguments.push_back("--focused");
        const ToolResult result = runTool(AccessibilityBus::treeCommand(arguments), bus_->clientEnvironment());
        std::vector<std::string> lines;
        std::istringstream text(result.out);
        for (std::string line; std::getline(text, line);) lines.push_back(line.substr(line.find_first_not_of(' ')));
        return lines;
    }

    std::unique_ptr<AccessibilityBus> bus_;
};

TEST_F(ScreenReader, ReadsTheFrontPanelsControlsWithTheirRolesNamesAndDescriptions) {
    launch({});
    ASSERT_TRUE(waitWindow(kWindowTitle, frmMainDesign())) << describeWindows(kWindowTitle);
    const std::vector<std::string> tree = readTree();
    ASSERT_FALSE(tree.empty()) << "nothing on the accessibility bus";
    std::string all;
    for (const std::string& line : tree) all += line + "\n";
    for (const char* wanted : {
             "frame|Kelvo Lumetta Q40 Series Assistant|",
             "link|Printer Help|Opens the printer help at its start page",
             "image|Printer control panel|Point at a feature for its name, click it for its explanation",
             "check box|Don't show on card insertion|When ticked, nothing is shown when a memory card is inserted",
             "push button|Close|Closes the window",
         })
        EXPECT_NE(std::find(tree.begin(), tree.end(), wanted), tree.end()) << wanted << "\nin\n" << all;

    // Each feature is a button inside the picture, in the content file's order,
    // named by its title and described by its text.
    const auto picture = std::find_if(tree.begin(), tree.end(), [](const std::string& line) {
        return line.rfind("image|Printer control panel|", 0) == 0;
    });
    ASSERT_NE(picture, tree.end()) << all;
    const FeatureTable& features = content().features;
    ASSERT_GE(static_cast<std::size_t>(tree.end() - picture), features.size() + 1) << all;
    for (std::size_t i = 0; i < features.size(); ++i) {
        const std::string& line = *(picture + 1 + static_cast<std::ptrdiff_t>(i));
        const std::string expected = "push button|" + std::string(features[i].title) + "|";
        EXPECT_EQ(line.substr(0, expected.size()), expected) << all;
        const std::string firstLine(features[i].explanation.substr(0, features[i].explanation.find('\r')));
        EXPECT_NE(line.find(firstLine), std::string::npos) << line;
    }
}

// Each pop-up is an alert named by its condition's title, the front panel a frame named by its
// title; the window titles themselves stay as designed.
TEST_F(ScreenReader, EachPopUpIsAnAlertNamedByItsConditionsTitle) {
    launch({});
    ASSERT_TRUE(waitWindow(kWindowTitle, frmMainDesign())) << describeWindows(kWindowTitle);
    std::vector<XWindow> windows;
    raisePopUps(content(), {"ERR_PAPER_JAM", "CARD_IN_SD"}, windows);
    const std::vector<std::string> tree = readTree();
    std::string all;
    for (const std::string& line : tree) all += line + "\n";
    const auto has = [&](const std::string& start) {
        return std::any_of(tree.begin(), tree.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    };
    for (const char* code : {"ERR_PAPER_JAM", "CARD_IN_SD"})
        EXPECT_TRUE(has("alert|" + std::string(conditionOf(content(), code).title) + "|")) << code << " in\n" << all;
    EXPECT_TRUE(has("frame|" + kWindowTitle + "|")) << all;
    EXPECT_FALSE(has("frame|" + std::string(conditionOf(content(), "ERR_PAPER_JAM").title))) << all;
    EXPECT_EQ(x->windowsTitled(kWindowTitle).size(), 3u) << "the pop-ups keep the product title";
}

// The help window opened by F1 on the front panel: the page's links are links, and one object at a
// time says it has the focus, whichever pane or page has it.
TEST_F(ScreenReader, TheHelpWindowHasOneFocusedObjectAtATime) {
    launch({});
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    x->pressKeys(panel->id, {"F1"});
    ASSERT_TRUE(waitFor([&] {
        const std::vector<std::string> tree = readTree();
        return std::any_of(tree.begin(), tree.end(), [](const std::string& line) { return line.rfind("page tab|", 0) == 0; });
    })) << "no help window";
    screenshot("help-window");
    // The start page's links are links inside the page.
    const std::vector<std::string> tree = readTree();
    EXPECT_NE(std::find_if(tree.begin(), tree.end(),
                           [](const std::string& line) { return line.rfind("link|The control panel|", 0) == 0; }),
              tree.end());
    std::vector<std::string> focused;
    EXPECT_TRUE(waitFor([&] {
        focused = readTree(true);
        return focused.size() == 1;
    }, std::chrono::seconds(5)));
    std::string all;
    for (const std::string& line : focused) all += line + "\n";
    EXPECT_EQ(focused.size(), 1u) << all;
}

}  // namespace
}  // namespace assistant::testing
