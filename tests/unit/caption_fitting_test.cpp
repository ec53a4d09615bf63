/*
 * Checks how a caption is made to fit its label by reducing the font size, and how ties are
 * rounded. label() builds a window with a single label, sets width and text, and hands the control
 * to fitCaption(). Since headless text has a fixed width per character and point, the expected
 * sizes can be worked out by hand.
 */
#include "services/caption_fitting.h"
#include "support/windows_fixture.h"

#include <cmath>

namespace assistant {
namespace {

// Headless text is 10 twips wide per character and point, one line 24 twips
// high per point.
class CaptionFitting : public testing::WindowsFixture {
protected:
    // Each call replaces the window, so a control returned by an earlier call must no longer be
    // used.
    platform::Control& label(float width, const std::string& caption, float size = 14.4f) {
        platform::WindowDesign design;
        design.name = "frmLabel";
        platform::ControlDesign title;
        title.name = "lblTitle";
        title.rect = {120, 120, 1400, 495};
        title.font = platform::FontSpec{"Arial", 0, size, true, false};
        design.controls.push_back(title);
        window = std::make_unique<platform::Window>(ui, design);
        window->load();
        platform::Control& control = window->control("lblTitle");
        control.setWidth(width);
        control.setText(caption);
        return control;
    }
    std::unique_ptr<platform::Window> window;
};

TEST_F(CaptionFitting, ACaptionTooWideShrinksInOneStepAndTheWidthStays) {
    struct Case {
        const char* name;
        float width;
        std::size_t characters;
        std::int32_t base;
        float size;
        float finalWidth;
    };
    // The text is measured at the base size. 87 characters at 14 points take 87 * 10 * 14 = 12180
    // twips, four thirds of 9135, and the size becomes 14 * 3/4 * 0.9 = 9.45. Text exactly as wide
    // as the label, 10 * 10 * 14 = 1400, keeps the base size.
    const Case cases[] = {
        {"narrower", 1400, 5, 14, 14.0f, 1400},
        {"exactly as wide", 1400, 10, 14, 14.0f, 1400},
        {"four thirds as wide", 9135, 87, 14, 9.45f, 9135},
        {"twice as wide", 1400, 20, 14, 6.3f, 1400},
        {"empty", 1400, 0, 14, 14.0f, 1400},
        {"a half twip, rounded down to even", 100.5f, 0, 14, 14.0f, 100},
        {"a half twip, rounded up to even", 101.5f, 0, 14, 14.0f, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Control& title = label(c.width, std::string(c.characters, 'W'));
        fitCaption(title, c.base);
        EXPECT_FLOAT_EQ(title.fontSize(), c.size);
        EXPECT_FLOAT_EQ(title.width(), c.finalWidth);
        // For 9.45 points this is 226.8, rounded to 227; a caption that wrapped would be higher.
        EXPECT_FLOAT_EQ(title.height(), std::round(c.size * 24.0f)) << "one line at the final size";
        EXPECT_FALSE(title.autoSize());
    }
}

TEST_F(CaptionFitting, ARefusedBaseSizeLeavesTheFontAndStillRestoresTheWidth) {
    platform::Control& title = label(1400, std::string(5, 'W'), 14.4f);
    // Size 0 is not taken over, so the label keeps its 14.4 points, but width and automatic sizing
    // must end up as they were.
    fitCaption(title, 0);
    EXPECT_FLOAT_EQ(title.fontSize(), 14.4f);
    EXPECT_FLOAT_EQ(title.width(), 1400);
    EXPECT_FALSE(title.autoSize());
}

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        std::int32_t rounded;
    };
    for (const Case& c : {Case{14.4, 14}, Case{14.5, 14}, Case{15.5, 16}, Case{9.6, 10}, Case{-2.5, -2}, Case{-2.6, -3}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfEven(c.value), c.rounded);
    }
    // 3e9 lies beyond the 32-bit maximum of 2147483647, and NaN has no integer at all; both must
    // throw instead of giving some number.
    EXPECT_THROW(roundHalfEven(3e9), std::overflow_error);
    EXPECT_THROW(roundHalfEven(std::nan("")), std::overflow_error);
}

}  // namespace
}  // namespace assistant
