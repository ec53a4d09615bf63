// The Windows program's front panel under Wine: its size and every hot spot at
// each scale, the check box in the registry, and the test console.
#include "wine_fixture.h"

namespace assistant::testing {
namespace {

constexpr const char* kSettingsKey = "Software\\Kelvodyne\\Tarvik\\TARVIKMON";
// A point this far inside a feature's corner stays inside it after rounding to device pixels.
constexpr double kInsideCorner = 18;  // twips: 1.5 logical pixels

class WineGeometry : public WineFixture, public ::testing::WithParamInterface<Scale> {
protected:
    WineGeometry() : WineFixture(GetParam()) {}
};

TEST_P(WineGeometry, TheFrontPanelHasItsDesignSizeAndEveryFeatureIsHitOnThePicture) {
    launch({});
    ASSERT_TRUE(waitShown("frmMain", content().defaultTitle));
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    EXPECT_EQ(x->windowsTitled(kWindowTitle).size(), 1u) << describeWindows(kWindowTitle);
    screenshot("front-panel");

    const std::vector<PanelFeature>& features = content().features;
    for (const PanelFeature& f : features)
        EXPECT_TRUE(clickFeature(*panel, (f.left + f.right) / 2.0, (f.top + f.bottom) / 2.0, f)) << f.title;
    const PanelFeature& first = features.front();
    const PanelFeature& last = features.back();
    EXPECT_TRUE(clickFeature(*panel, first.left + kInsideCorner, first.top + kInsideCorner, first)) << first.title;
    EXPECT_TRUE(clickFeature(*panel, last.right - kInsideCorner, last.bottom - kInsideCorner, last)) << last.title;
    screenshot("far-corner-of-the-last-feature");
}

INSTANTIATE_TEST_SUITE_P(Scales, WineGeometry, ::testing::Values(kScaleOne, kScale120Dpi, kScaleTwo),
                         [](const ::testing::TestParamInfo<Scale>& info) { return std::string(info.param.name); });

class WineFrontPanel : public WineFixture {};

TEST_F(WineFrontPanel, TheBoxTickedIsStoredInTheRegistryAndTheNextStartShowsItTicked) {
    const auto stored = [&](const char* value) {
        return waitFor([&] { return registryValue(kSettingsKey, "ShowCard") == value; });
    };
    const platform::WindowDesign design = frmMainDesign();
    const pid_t first = launch({});
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, design);
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    screenshot("box-clear");

    clickControl(*panel, design, "chkDontShow");
    EXPECT_TRUE(stored("0x0")) << registryValue(kSettingsKey, "ShowCard").value_or("no value");
    // A fresh resident instance reads the box from the registry at its Load.
    clickControl(*panel, design, "cmdClose");
    EXPECT_EQ(waitExit(first, std::chrono::seconds(15)), 0);

    launch({});
    const std::optional<XWindow> again = waitWindow(kWindowTitle, design);
    ASSERT_TRUE(again) << describeWindows(kWindowTitle);
    screenshot("box-ticked-at-the-next-start");
    // Wine's tick is too thin to tell by brightness; a click that clears the box
    // stores 1 only if the new instance showed it ticked.
    clickControl(*again, design, "chkDontShow");
    EXPECT_TRUE(stored("0x1")) << registryValue(kSettingsKey, "ShowCard").value_or("no value");
}

class WineTestConsole : public WineFixture {
protected:
    WineTestConsole() : WineFixture(kScaleOne, true) {}
};

TEST_F(WineTestConsole, ADoubleClickOnTheBackgroundOpensItAndItsListStartsTheProgram) {
    launch({});
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);

    const std::optional<XWindow> consoleWindow = openTestConsole(*panel);
    ASSERT_TRUE(consoleWindow) << describeWindows(kConsoleTitle);
    screenshot("test-console");

    const ConditionEntry& first = clickFirstCondition(*consoleWindow);
    EXPECT_TRUE(
        waitTrace({{"window", "frmError"}, {"slot", "1"}, {"event", "shown"}, {"title", std::string(first.title)}}));
    EXPECT_TRUE(waitWindow(kWindowTitle, frmErrorDesign())) << describeWindows(kWindowTitle);
    screenshot("pop-up-from-the-list");
}

}  // namespace
}  // namespace assistant::testing
