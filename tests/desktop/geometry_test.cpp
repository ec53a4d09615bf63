// The windows at every screen scale on each desktop program: one front panel at
// a plain start, each window at its design size times the scale, the front-panel
// picture whole and every feature hit at its place on it.
#include "desktop/desktop_programs.h"

namespace assistant::testing {
namespace {

// A point this far inside a feature's corner stays inside it after rounding to device pixels.
constexpr double kInsideCorner = 18;  // twips: 1.5 logical pixels

template <class ProgramAtScale>
class Geometry : public DesktopSuite<ProgramAtScale> {};

TYPED_TEST_SUITE(Geometry, ForEachProgram<Scales>, DesktopNames);

TYPED_TEST(Geometry, TheWindowsHaveTheirDesignSizeAndEveryFeatureIsHitOnThePicture) {
    this->launch({});
    ASSERT_TRUE(this->waitShown("frmMain", this->content().defaultTitle));
    const std::optional<XWindow> panel = this->waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << this->describeWindows(kWindowTitle);
    EXPECT_EQ(this->x->windowsTitled(kWindowTitle).size(), 1u) << this->describeWindows(kWindowTitle);
    this->screenshot("front-panel");

    const FeatureTable& features = this->content().features;
    for (const PanelFeature& f : features)
        EXPECT_TRUE(this->clickFeature(*panel, (f.left + f.right) / 2.0, (f.top + f.bottom) / 2.0, f)) << f.title;
    this->screenshot("last-feature-at-its-centre");

    // The far corners of the features that reach furthest: the picture is drawn whole.
    const PanelFeature& first = features.front();
    const PanelFeature& last = features.back();
    EXPECT_TRUE(this->clickFeature(*panel, first.left + kInsideCorner, first.top + kInsideCorner, first)) << first.title;
    EXPECT_TRUE(this->clickFeature(*panel, last.right - kInsideCorner, last.bottom - kInsideCorner, last)) << last.title;
    this->screenshot("far-corner-of-the-last-feature");

    const std::string helpTitle = "Kelvo Lumetta Q40 Series Printer Help";
    this->x->pressKeys(panel->id, {"F1"});
    ASSERT_TRUE(this->waitFor([&] { return !this->x->windowsTitled(helpTitle).empty(); })) << "no help window";
    this->screenshot("help-window");
    this->x->pressKeys(this->x->windowsTitled(helpTitle).front().id, {"Escape"});

    EXPECT_EQ(this->runToEnd({"ERR_PAPER_JAM"}), 0);
    EXPECT_TRUE(this->waitWindow(kWindowTitle, frmErrorDesign(), {*panel})) << this->describeWindows(kWindowTitle);
    this->screenshot("pop-up");
}

}  // namespace
}  // namespace assistant::testing
