/*
 * Checks how points on the front panel's picture are matched with features and what pointing and
 * clicking then show. A movement stores the position, sets the tooltip and places the hover frame;
 * a click looks up the stored position and, if a feature lies there, shows its texts and places
 * the selection frame. The stored position belongs to neither the selection nor the loaded window,
 * so it survives both a run with the defaults and a close.
 */
#include "support/windows_fixture.h"

namespace assistant {
namespace {

class HotSpots : public testing::WindowsFixture {
protected:
    void SetUp() override { frmMain().doRunNormal(); }
    platform::Window& window() { return frmMain().window(); }
    void clickPicture() { click(window(), "Picture1"); }
    // Whole numbers make the place comparable as one value. A shape has a width and height where a
    // feature has right and bottom edges.
    static platform::RectTwips placeOf(const platform::Control& shape) {
        return {static_cast<int>(shape.left()), static_cast<int>(shape.top()), static_cast<int>(shape.width()),
                static_cast<int>(shape.height())};
    }
};

TEST_F(HotSpots, AFeatureCoversOnlyThePointsStrictlyInsideItsRectangle) {
    // The expected numbers count from 1, and -1 means no feature. A point on an edge, such as x =
    // 100 or x = 400, is outside. (350, 450) lies in both features 1 and 2 and the earlier one
    // wins; (550, 650) is inside 2 alone.
    struct Case {
        float x, y;
        std::int16_t feature;
    };
    // Feature 1 is (100, 200, 400, 500); feature 2 (300, 400, 600, 700) overlaps it.
    for (const Case& c : {Case{100, 300, -1}, Case{400, 300, -1}, Case{200, 200, -1}, Case{200, 500, -1},
                          Case{101, 201, 1}, Case{100.5f, 499.5f, 1}, Case{350, 450, 1}, Case{550, 650, 2},
                          Case{800, 200, 3}, Case{50, 50, -1}}) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(frmMain().findFeature(c.x, c.y), c.feature);
    }
}

TEST_F(HotSpots, PointingSetsTheTooltipAndTheHoverFrameAtEveryMovement) {
    platform::Control& picture = mainControl("Picture1");
    platform::Control& hover = mainControl("Shape1", 0);
    pointAt(800, 200);
    EXPECT_EQ(picture.toolTip(), "USB port");
    EXPECT_TRUE(hover.visible());
    EXPECT_EQ(placeOf(hover), (platform::RectTwips{700, 100, 200, 200}));

    pointAt(50, 50);
    EXPECT_EQ(picture.toolTip(), "");
    EXPECT_FALSE(hover.visible());
    // Pointing never selects, so the selection frame has stayed hidden throughout.
    EXPECT_FALSE(mainControl("Shape1", 1).visible());
}

TEST_F(HotSpots, AClickShowsTheFeatureUnderTheLastPosition) {
    pointAt(800, 200);
    clickPicture();
    EXPECT_EQ(mainControl("lblTitle").text(), "USB port");
    EXPECT_EQ(mainControl("txtMessage").text(), "The USB port.\r\n");
    EXPECT_EQ(frmMain().detailTopic(), "usb.htm");
    EXPECT_TRUE(mainControl("detailHyperlink").visible());
    EXPECT_TRUE(mainControl("Shape1", 1).visible());
    EXPECT_EQ(placeOf(mainControl("Shape1", 1)), (platform::RectTwips{700, 100, 200, 200}));
    EXPECT_EQ(placeOf(mainControl("Shape1", 0)), placeOf(mainControl("Shape1", 1)));
}

TEST_F(HotSpots, AClickOutsideEveryFeatureKeepsTheSelection) {
    pointAt(200, 300);
    clickPicture();
    // The movement hides the hover frame and the click then finds no feature, which must leave the
    // title, topic and selection frame of feature 1 alone.
    pointAt(50, 50);
    clickPicture();
    EXPECT_FALSE(mainControl("Shape1", 0).visible());
    EXPECT_TRUE(mainControl("Shape1", 1).visible());
    EXPECT_EQ(mainControl("lblTitle").text(), "Display");
    EXPECT_EQ(frmMain().detailTopic(), "display.htm");
    EXPECT_TRUE(mainControl("detailHyperlink").visible());
}

TEST_F(HotSpots, AClickBeforeAnyMovementIsTestedAtTheOrigin) {
    // The rectangle surrounds (0, 0) because a corner placed on the origin would not count as
    // inside.
    content.features.push_back({-10, -10, 10, 10, "origin.htm", "Origin", ""});
    useContent();
    clickPicture();
    EXPECT_EQ(mainControl("lblTitle").text(), "Origin");
}

TEST_F(HotSpots, TheLastPositionOutlivesAClose) {
    pointAt(800, 200);
    click(window(), "cmdClose");
    // This run clears the selection, so the title checked below can only come from the click at
    // the position kept from before the close.
    frmMain().doRunNormal();
    clickPicture();
    EXPECT_EQ(mainControl("lblTitle").text(), "USB port");
}

TEST_F(HotSpots, ALongFeatureTitleIsFittedAndAShortOneShownAtTheTitleSize) {
    static const std::string wide(87, 'W');  // 4/3 of the label's width at 14 points
    // Entry 0 is feature 1, the one under (200, 300).
    content.features[0].title = wide;
    useContent();
    pointAt(200, 300);
    clickPicture();
    EXPECT_FLOAT_EQ(mainControl("lblTitle").fontSize(), 9.45f);
    pointAt(800, 200);
    clickPicture();
    EXPECT_FLOAT_EQ(mainControl("lblTitle").fontSize(), 14.0f);
}

}  // namespace
}  // namespace assistant
