// The windows at every screen scale: their design size times the scale, the
// front-panel picture whole, and every feature hit at its place on the picture.
#include "desktop_fixture.h"

namespace assistant::testing {
namespace {

// A point this far inside a feature's corner stays inside it after rounding to device pixels.
constexpr double kInsideCorner = 18;  // twips: 1.5 logical pixels

class Geometry : public DesktopFixture, public ::testing::WithParamInterface<Scale> {
protected:
    Geometry() : DesktopFixture(GetParam()) {}
};

TEST_P(Geometry, WindowsHaveTheirDesignSizeAndEveryFeatureIsHitOnThePicture) {
    launch({});
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    screenshot("front-panel");

    const FeatureTable& features = content().features;
    for (const PanelFeature& f : features)
        EXPECT_TRUE(clickFeature(*panel, (f.left + f.right) / 2.0, (f.top + f.bottom) / 2.0, f)) << f.title;
    screenshot("last-feature-at-its-centre");

    // The far corners of the features that reach furthest: the picture is drawn whole.
    const PanelFeature& first = features.front();
    const PanelFeature& last = features.back();
    EXPECT_TRUE(clickFeature(*panel, first.left + kInsideCorner, first.top + kInsideCorner, first)) << first.title;
    EXPECT_TRUE(clickFeature(*panel, last.right - kInsideCorner, last.bottom - kInsideCorner, last)) << last.title;
    screenshot("far-corner-of-the-last-feature");

    const std::string helpTitle = "Kelvo Lumetta Q40 Series Printer Help";
    x->pressKeys(panel->id, {"F1"});
    ASSERT_TRUE(waitFor([&] { return !x->windowsTitled(helpTitle).empty(); })) << "no help window";
    screenshot("help-window");
    x->pressKeys(x->windowsTitled(helpTitle).front().id, {"Escape"});

    EXPECT_EQ(runToEnd({"ERR_PAPER_JAM"}), 0);
    EXPECT_TRUE(waitWindow(kWindowTitle, frmErrorDesign(), {*panel})) << describeWindows(kWindowTitle);
    screenshot("pop-up");
}

INSTANTIATE_TEST_SUITE_P(Scales, Geometry, ::testing::Values(kScaleOne, kScale120Dpi, kScaleTwo),
                         [](const ::testing::TestParamInfo<Scale>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace assistant::testing
