// The front panel's features by keyboard and as parts of the picture that a
// screen reader presses: each is pointed at as the pointer would and clicked as
// a mouse click does.
#include "support/windows_fixture.h"

namespace assistant {
namespace {

using platform::Key;

// Each test starts with the front panel in its normal run and the focus on Picture1. Two frames
// tell pointing from choosing: Shape1(0) follows the feature pointed at, and Shape1(1) appears
// once a feature has been clicked.
class KeyboardFeatures : public testing::WindowsFixture {
protected:
    void SetUp() override {
        frmMain().doRunNormal();
        // A failed ASSERT here keeps the test body from running, where keys sent to another
        // control would give misleading results.
        ASSERT_EQ(focused(), &mainControl("Picture1")) << "the picture has the focus once shown";
    }
    platform::Window& window() { return frmMain().window(); }
    const platform::Control* focused() { return platform::headless::HeadlessWindowPlatform::focusedControl(window()); }
    // The tests read the result as whether the key was used. It is true even for Right on the last
    // feature, where nothing moves, and false for Enter while no feature is pointed at.
    bool key(Key k) { return press(window(), k); }
    static platform::RectTwips placeOf(const platform::Control& shape) {
        return {static_cast<int>(shape.left()), static_cast<int>(shape.top()), static_cast<int>(shape.width()),
                static_cast<int>(shape.height())};
    }
    // The feature the hover frame and the tooltip show; "" when none.
    std::string pointedAt() {
        const platform::Control& hover = mainControl("Shape1", 0);
        const std::string tip = mainControl("Picture1").toolTip();
        // Checked on each call, whatever the caller looks for: the frame and the tip must come and
        // go together.
        EXPECT_EQ(hover.visible(), !tip.empty());
        for (const PanelFeature& f : state.content.features)
            if (f.title == tip) {
                // A feature holds its right and bottom edges while the rectangle takes a width and
                // a height, so one reaching from 300 to 600 across is 300 wide.
                EXPECT_EQ(placeOf(hover), (platform::RectTwips{f.left, f.top, f.right - f.left, f.bottom - f.top}));
                EXPECT_EQ(mainControl("Picture1").toolTipArea(), placeOf(hover)) << "the tip shows at the feature";
            }
        return tip;
    }
};

TEST_F(KeyboardFeatures, TheArrowsHomeAndEndGoFromFeatureToFeatureInTheFilesOrder) {
    const struct {
        Key key;
        const char* feature;
    } steps[] = {{Key::Right, "Display"}, {Key::Down, "Card slot"}, {Key::Right, "USB port"},
                 {Key::Right, "USB port"}, {Key::Up, "Card slot"},  {Key::Left, "Display"},
                 {Key::Left, "Display"},   {Key::End, "USB port"},  {Key::Home, "Display"}};
    // The steps build on each other, so their order matters. The first Right enters at Display,
    // and the second Right on USB port and the second Left on Display stay where they are: the
    // walk stops at both ends and does not wrap round.
    for (const auto& step : steps) {
        EXPECT_TRUE(key(step.key));
        EXPECT_EQ(pointedAt(), step.feature);
    }
    EXPECT_FALSE(mainControl("Shape1", 1).visible()) << "pointing selects nothing";
    EXPECT_EQ(mainControl("lblTitle").text(), "Welcome");
}

TEST_F(KeyboardFeatures, LeftOrUpFirstStartsAtTheLastFeature) {
    EXPECT_TRUE(key(Key::Left));
    EXPECT_EQ(pointedAt(), "USB port");
}

TEST_F(KeyboardFeatures, EnterOrSpaceClicksTheFeatureAsAMouseClickDoes) {
    for (const Key click : {Key::Enter, Key::Space}) {
        SCOPED_TRACE(click == Key::Enter ? "Enter" : "Space");
        // Run again in each round, so that the feature clicked with Enter is no longer pointed at
        // or shown when Space has its turn.
        frmMain().doRunNormal();
        EXPECT_FALSE(key(click)) << "no feature pointed at yet";
        EXPECT_FALSE(mainControl("detailHyperlink").visible());
        key(Key::Right);
        key(Key::Right);
        EXPECT_TRUE(key(click));
        EXPECT_EQ(mainControl("lblTitle").text(), "Card slot");
        EXPECT_EQ(mainControl("txtMessage").text(), "The card slot.\r\n");
        EXPECT_EQ(frmMain().detailTopic(), "slot.htm");
        EXPECT_TRUE(mainControl("detailHyperlink").visible());
        EXPECT_TRUE(mainControl("Shape1", 1).visible());
        EXPECT_EQ(placeOf(mainControl("Shape1", 1)), (platform::RectTwips{300, 400, 300, 300}));
    }
}

TEST_F(KeyboardFeatures, TheKeysBelongToThePictureOnlyWhileItHasTheFocus) {
    press(window(), Key::Tab);
    // Right must be refused because of the focus, so the move away from the picture is made
    // certain first.
    ASSERT_EQ(focused(), &mainControl("txtMessage"));
    EXPECT_FALSE(key(Key::Right));
    EXPECT_EQ(pointedAt(), "");
}

TEST_F(KeyboardFeatures, AFeatureThatCanNeverBeHitIsSkipped) {
    // Left and right are both 500, so the feature has no width. It goes in at index 1, just after
    // Display, where the second Right would land if it were not skipped.
    content.features.insert(content.features.begin() + 1, PanelFeature{500, 500, 500, 900, "none.htm", "Empty", ""});
    useContent();
    frmMain().doRunNormal();
    key(Key::Right);
    key(Key::Right);
    EXPECT_EQ(pointedAt(), "Card slot");
}

TEST_F(KeyboardFeatures, EachFeatureIsAPartOfThePictureThatAScreenReaderCanPress) {
    const platform::ControlParts& parts = mainControl("Picture1").parts();
    // The size is asserted because parts[2] is read next. Parts stand in the order of the
    // features, so the third one is USB port.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[2], (platform::ControlPart{"USB port", "The USB port.", {700, 100, 200, 200}}));

    // No key or pointer comes before this press, so the press alone must both point at the feature
    // and choose it.
    platform::input::pressPart(window(), mainControl("Picture1"), 2);
    EXPECT_EQ(mainControl("lblTitle").text(), "USB port");
    EXPECT_EQ(pointedAt(), "USB port");
    EXPECT_EQ(frmMain().detailTopic(), "usb.htm");
    platform::input::pressPart(window(), mainControl("Picture1"), 9);  // no such part: nothing happens
    EXPECT_EQ(mainControl("lblTitle").text(), "USB port");
}

}  // namespace
}  // namespace assistant
