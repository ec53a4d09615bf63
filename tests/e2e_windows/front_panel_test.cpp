// The Windows program's front panel under Wine: its size and every hot spot at
// each scale. What both desktop programs show alike is in tests/desktop.
#include "wine_fixture.h"

namespace assistant::testing {
namespace {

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

    const FeatureTable& features = content().features;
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

}  // namespace
}  // namespace assistant::testing
