// The front panel as a screen reader reads it from outside, over AT-SPI: a
// session bus and an accessibility bus of the test's own, and the tree read by
// a client of the desktop's accessibility library.
#include "desktop_fixture.h"

#include <csignal>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace assistant::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPython = "/usr/bin/python3";  // the interpreter that Debian's pyatspi is for

// A helper process that lives as long as the test, ended with all it started.
class Background {
public:
    // Reads nothing, writes into `log`.
    Background(const std::vector<std::string>& argv, const std::vector<std::string>& changes, const fs::path& log) {
        testkit::ChildOptions options;
        options.output = options.errors = log;
        options.noInput = true;
        options.ownGroup = true;
        options.environment = testkit::environmentWith(testkit::variablesOf(changes));
        try {
            pid_ = testkit::startChild(argv, options);
        } catch (const std::runtime_error&) {
            pid_ = -1;
        }
    }
    ~Background() {
        testkit::stopChild(pid_, std::chrono::seconds(10), SIGTERM, true);
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

class ScreenReader : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        if (::access(kPython, X_OK) != 0 || runTool({kPython, "-c", "import pyatspi"}).status != 0 ||
            ::access("/usr/libexec/at-spi-bus-launcher", X_OK) != 0 || !isInstalled("dbus-daemon"))
            GTEST_SKIP() << "python3-pyatspi, at-spi2-core or dbus is missing; ./go installs them";
        const fs::path socket = root / "session-bus";
        bus_ = "unix:path=" + socket.string();
        session_ = std::make_unique<Background>(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--address=" + bus_}, std::vector<std::string>{},
            root / "session-bus.log");
        ASSERT_TRUE(session_->started());
        ASSERT_TRUE(waitFor([&] { return fs::exists(socket); }, std::chrono::seconds(5))) << "no session bus";
        launcher_ = std::make_unique<Background>(
            std::vector<std::string>{"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, busEnvironment(),
            root / "accessibility-bus.log");
        ASSERT_TRUE(launcher_->started());
        environment["DBUS_SESSION_BUS_ADDRESS"] = bus_;
        environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1";
    }
    void TearDown() override {
        DesktopFixture::TearDown();
        launcher_.reset();
        session_.reset();
    }
    std::vector<std::string> busEnvironment() const { return {"DBUS_SESSION_BUS_ADDRESS=" + bus_, "DISPLAY=" + x->display()}; }

    // The tree's lines, without their indentation; only the focused nodes when `focusedOnly`.
    std::vector<std::string> readTree(bool focusedOnly = false) const {
        std::vector<std::string> command{kPython, ASSISTANT_A11Y_SCRIPT, "tarvikmon"};
        if (focusedOnly) command.push_back("--focused");
        const ToolResult result = runTool(command, busEnvironment());
        std::vector<std::string> lines;
        std::istringstream text(result.out);
        for (std::string line; std::getline(text, line);) lines.push_back(line.substr(line.find_first_not_of(' ')));
        return lines;
    }

    std::string bus_;
    std::unique_ptr<Background> session_, launcher_;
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

// A reader hears of every condition that a pop-up shows, named by it: when the pop-up comes up and
// when another condition fills it while it is on screen.
TEST_F(ScreenReader, EachConditionAPopUpShowsIsAnnouncedAsAnAlertNamedByIt) {
    const fs::path heard = root / "announcements.txt";
    const Background listener({kPython, ASSISTANT_A11Y_SCRIPT, "tarvikmon", "--announcements"}, busEnvironment(), heard);
    ASSERT_TRUE(listener.started());
    ASSERT_TRUE(waitFor([&] { return readWhole(heard).rfind("listening\n", 0) == 0; })) << readWhole(heard);
    const auto alerts = [&] {
        std::vector<std::string> lines;
        std::istringstream text(readWhole(heard));
        for (std::string line; std::getline(text, line);)
            if (line.rfind("alert|", 0) == 0) lines.push_back(line);
        return lines;
    };
    const std::string jam = "alert|" + std::string(conditionOf(content(), "ERR_PAPER_JAM").title);
    const ConditionEntry& out = conditionOf(content(), "ERR_PAPER_OUT");

    launch({});
    ASSERT_TRUE(waitWindow(kWindowTitle, frmMainDesign())) << describeWindows(kWindowTitle);
    EXPECT_EQ(runToEnd({"ERR_PAPER_JAM"}), 0);
    EXPECT_TRUE(waitFor([&] { return alerts() == std::vector<std::string>{jam}; })) << readWhole(heard);
    EXPECT_EQ(runToEnd({"ERR_PAPER_OUT"}), 0);
    EXPECT_TRUE(waitTrace({{"window", "frmError"}, {"event", "changed"}, {"title", std::string(out.title)}}));
    EXPECT_TRUE(waitFor([&] {
        return alerts() == std::vector<std::string>{jam, "alert|" + std::string(out.title)};
    })) << readWhole(heard);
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
