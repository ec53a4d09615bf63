/*
 * Gives each test its own X server and scaled session, then lets it drive the program's windows as
 * a user would. SetUp builds the server, the environment and an empty screenshot folder, and
 * programs launched afterwards inherit that environment. What the program did is read from its
 * trace events, while what is on screen is asked of the server, so helpers often wait for both.
 * Design positions in twips go through one conversion to screen pixels before a click or
 * measurement. State shared by the helpers is the scale, the server and the screenshot counter.
 */
#include "desktop_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace assistant::testing {
namespace fs = std::filesystem;

namespace {

// Twips per logical pixel: 1200 twips are 100 logical pixels, or 125 device pixels at scale 1.25.
constexpr double kTwipsPerPixel = 12.0;
constexpr int kSizeTolerance = 2;  // device pixels lost or gained by rounding a scaled size

// Parameterised tests carry slashes in their names, which would nest folders: "Scales/Geometry"
// becomes "Scales_Geometry". Works only while a test is running, since there is no current test
// otherwise.
std::string testFolderName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

}  // namespace

// Both name and index must match. An unknown control throws, so a misspelt name fails the test
// instead of clicking somewhere arbitrary. The result refers into the design's own controls.
const platform::ControlDesign& controlOf(const platform::WindowDesign& design, const std::string& name, int index) {
    for (const platform::ControlDesign& control : design.controls)
        if (control.name == name && control.index == index) return control;
    throw std::invalid_argument("no control " + name + " in " + design.name);
}

DesktopFixture::DesktopFixture(Scale scale, bool logging, fs::path desktopProgram)
    : ProgramFixture(std::move(desktopProgram), logging), scale(scale) {}

void DesktopFixture::SetUp() {
    ProgramFixture::SetUp();
    // A missing tool ends this SetUp early with x null and shots empty; TearDown still runs and
    // copes with both.
    for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "import", "convert"})
        ASSERT_TRUE(isInstalled(tool)) << tool << " is missing; ./go installs it";
    // Room for the largest window at this scale, and no more: the screenshots stay small.
    x = std::make_unique<XServer>(static_cast<int>(1024 * scale.factor), static_cast<int>(768 * scale.factor),
                                  root / "xvfb.log");
    environment["DISPLAY"] = x->display();
    // Runs once the server exists, so an override may use x.
    configureSession();

    shots = fs::path(ASSISTANT_E2E_SHOTS) / testFolderName();
    // Clears the shots of an earlier run, so the folder holds only this run's steps.
    fs::remove_all(shots);
    fs::create_directories(shots);
}

// The scale's fields must agree, because the tests measure with factor while Qt gets the other
// two: 120 / 96 x 1 = 1.25, and 96 / 96 x 2 = 2.
void DesktopFixture::configureSession() {
    environment["QT_QPA_PLATFORM"] = "xcb";
    environment["QT_FONT_DPI"] = scale.fontDpi;
    environment["QT_SCALE_FACTOR"] = scale.scaleFactor;
    environment["QT_SCREEN_SCALE_FACTORS"] = "";
}

void DesktopFixture::TearDown() {
    ProgramFixture::TearDown();
    // The server goes after the base class's teardown, so its display is still there during that
    // step.
    x.reset();
    if (!shots.empty()) std::cout << "screenshots: " << shots.string() << std::endl;
}

const ContentTables& DesktopFixture::content() {
    // Parsed once, on first use, and shared by later tests in the process. If parsing throws, the
    // next call tries again.
    static const ContentTables tables = [] {
        const std::optional<ContentTables> parsed = parseContentFile(readWhole(ASSISTANT_SHIPPED_CONTENT));
        if (!parsed) throw std::runtime_error("the shipped content file does not read");
        return *parsed;
    }();
    return tables;
}

bool DesktopFixture::waitShown(const std::string& window, const std::string& title) {
    return waitTrace({{"window", window}, {"event", "shown"}, {"title", title}});
}

bool DesktopFixture::waitTrace(const TraceEvent& wanted) {
    return waitFor([&] { return traceHas(wanted); });
}

std::optional<XWindow> DesktopFixture::waitWindow(const std::string& title, const platform::WindowDesign& design,
                                                   const std::vector<XWindow>& known) {
    // A client width of 4800 twips at scale 1.25 gives 500 device pixels, and 498 to 502 are
    // accepted. Size matters because the front panel and the pop-ups share a title.
    const int width = static_cast<int>(std::lround(design.clientWidth / kTwipsPerPixel * scale.factor));
    const int height = static_cast<int>(std::lround(design.clientHeight / kTwipsPerPixel * scale.factor));
    std::optional<XWindow> found;
    waitFor([&] {
        for (const XWindow& window : x->windowsTitled(title)) {
            // Compared by id, since several pop-ups have the same title and size.
            const bool isKnown = std::any_of(known.begin(), known.end(),
                                             [&](const XWindow& other) { return other.id == window.id; });
            if (!isKnown && std::abs(window.width - width) <= kSizeTolerance &&
                std::abs(window.height - height) <= kSizeTolerance) {
                found = window;
                return true;
            }
        }
        return false;
    });
    // Still empty if the wait ran out.
    return found;
}

std::string DesktopFixture::describeWindows(const std::string& title) const {
    std::string text = "visible windows titled \"" + title + "\" (want the design size x " +
                       std::to_string(scale.factor) + "):";
    for (const XWindow& window : x->windowsTitled(title))
        text += " " + std::to_string(window.width) + "x" + std::to_string(window.height) + "+" +
                std::to_string(window.x) + "+" + std::to_string(window.y);
    return text;
}

bool DesktopFixture::waitOnTop(const XWindow& window, const std::vector<XWindow>& below) {
    return waitFor([&] {
        const std::vector<unsigned long> order = x->stackingOrder();
        // A smaller place is nearer the top. An id not in the order gets the place past the end,
        // so an unmapped window never counts as above, while an unmapped one in below counts as
        // beneath. With below empty the wait succeeds at once.
        const auto place = [&](unsigned long id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
        return std::all_of(below.begin(), below.end(),
                           [&](const XWindow& other) { return place(window.id) < place(other.id); });
    });
}

std::pair<int, int> DesktopFixture::at(const XWindow& window, double twipsX, double twipsY) const {
    return {window.x + static_cast<int>(std::lround(twipsX / kTwipsPerPixel * scale.factor)),
            window.y + static_cast<int>(std::lround(twipsY / kTwipsPerPixel * scale.factor))};
}

void DesktopFixture::clickControl(const XWindow& window, const platform::WindowDesign& design,
                                  const std::string& control, int index) {
    const platform::RectTwips& r = controlOf(design, control, index).rect;
    const auto [px, py] = at(window, r.left + r.width / 2.0, r.top + r.height / 2.0);
    x->click(px, py);
}

void DesktopFixture::clickPicture(const XWindow& window, double twipsX, double twipsY) {
    const platform::RectTwips picture = controlOf(frmMainDesign(), "Picture1").rect;
    const auto [px, py] = at(window, picture.left + twipsX, picture.top + twipsY);
    x->click(px, py);
}

bool DesktopFixture::clickFeature(const XWindow& panel, double twipsX, double twipsY, const PanelFeature& feature) {
    const TraceEvent selected{
        {"window", "frmMain"}, {"event", "changed"}, {"title", std::string(feature.title)}, {"text", std::string(feature.explanation)}};
    // Counted before the click, because the same feature may have been selected earlier in the
    // test and its old event would otherwise pass for the new one.
    const int before = traceCount(selected);
    clickPicture(panel, twipsX, twipsY);
    return waitFor([&] { return traceCount(selected) > before; }, std::chrono::seconds(3));
}

std::optional<XWindow> DesktopFixture::openTestConsole(const XWindow& panel) {
    // The left margin beside the picture holds no control.
    const auto [x0, y0] = at(panel, 60, 4800);
    x->doubleClick(x0, y0);
    if (!waitTrace({{"window", "frmTest"}, {"event", "shown"}})) return std::nullopt;
    return waitWindow(kConsoleTitle, frmTestDesign());
}

// Needs at least one condition in the content. The click's effect is not checked here, so the
// caller waits for it.
ConditionEntry DesktopFixture::clickFirstCondition(const XWindow& console) {
    // A point inside the list's first row: the first condition of the content file.
    const platform::RectTwips list = controlOf(frmTestDesign(), "lstErrors").rect;
    const auto [x0, y0] = at(console, list.left + 480, list.top + 120);
    x->click(x0, y0);
    return content().conditions.front();
}

double DesktopFixture::checkBoxBrightness(const fs::path& shot, const XWindow& panel) const {
    const platform::RectTwips box = controlOf(frmMainDesign(), "chkDontShow").rect;
    const auto [left, top] = at(panel, box.left, box.top);
    // Both corners are converted and then subtracted, so the measured area ends on the same
    // rounded pixels as a click position would.
    const auto [right, bottom] = at(panel, box.left + box.width, box.top + box.height);
    return XServer::brightness(shot, left, top, right - left, bottom - top);
}

fs::path DesktopFixture::screenshot(const std::string& step) {
    // Padded to two digits, so that 02 lists before 10.
    const std::string number = std::to_string(++shotNumber_);
    const fs::path file = shots / ((number.size() < 2 ? "0" + number : number) + "-" + step + ".png");
    x->screenshot(file);
    return file;
}

ConditionEntry DesktopFixture::conditionOf(const ContentTables& tables, const std::string& code) {
    for (const ConditionEntry& entry : tables.conditions)
        if (entry.matchText == code) return entry;
    throw std::invalid_argument("no condition " + code);
}

// Needs a program already running to take the commands, as each start here is expected to end with
// 0.
void DesktopFixture::raisePopUps(const ContentTables& tables, const std::vector<std::string>& codes,
                                 std::vector<XWindow>& windows) {
    for (const std::string& code : codes) {
        const ConditionEntry& entry = conditionOf(tables, code);
        EXPECT_EQ(runToEnd({code}), 0) << code;
        EXPECT_TRUE(waitTrace({{"window", "frmError"}, {"event", "shown"}, {"title", std::string(entry.title)},
                               {"text", std::string(entry.message)}}))
            << code;
        // Passing the earlier pop-ups as known makes this find the new one; it joins them only
        // after the stacking check.
        const std::optional<XWindow> popUp = waitWindow(kWindowTitle, frmErrorDesign(), windows);
        ASSERT_TRUE(popUp) << code << ": " << describeWindows(kWindowTitle);
        EXPECT_TRUE(waitOnTop(*popUp, windows)) << code;
        screenshot("pop-up-" + code);
        windows.push_back(*popUp);
    }
}

}  // namespace assistant::testing
