// What the core decides for every backend's native side: the order in which the
// controls are made, when screen readers hear of an alert, an outline's bands.
#include "platform/design_units.h"
#include "platform/headless/headless_window_platform.h"
#include "platform/line_breaks.h"
#include "support/fake_services.h"
#include "windows/frm_error.h"
#include "windows/frm_main.h"

#include <gtest/gtest.h>

namespace assistant {
namespace {

using platform::Window;
using platform::headless::HeadlessWindowPlatform;

class NativeSide : public ::testing::Test {
protected:
    static std::vector<std::string> namesOf(const std::vector<const platform::Control*>& controls) {
        std::vector<std::string> names;
        // The index is joined on without a separator, so "Shape10" below is Shape1 with index 0
        // and "Shape11" is Shape1 with index 1.
        for (const platform::Control* control : controls)
            names.push_back(control->name() + (control->index() >= 0 ? std::to_string(control->index()) : ""));
        return names;
    }
    // Declared before ui, which is built with its clock.
    testing::FakeServices sys;
    HeadlessWindowPlatform ui{sys.fakeClock, nullptr};
};

TEST_F(NativeSide, ControlsAreMadeInTabOrderThenTheRestThenWhatPicturesHold) {
    Window main(ui, frmMainDesign());
    main.load();
    // The two Shape1 frames come last although their picture is made first, so the picture exists
    // by the time they need it.
    EXPECT_EQ(namesOf(main.creationOrder()),
              (std::vector<std::string>{"Picture1", "txtMessage", "detailHyperlink", "printerHelp", "chkDontShow",
                                        "cmdClose", "lblTitle", "lblCopyright", "lblDontShow", "Shape10", "Shape11"}));
}

TEST_F(NativeSide, AnAlertIsAnnouncedWhenShownAndWhenItsTitleChangesOnScreen) {
    Window popUp(ui, frmErrorDesign());
    popUp.load();
    // Set between load and show, so this title is part of the first announcement and does not
    // count by itself.
    popUp.control("lblTitle").setText("Paper jam");
    EXPECT_EQ(HeadlessWindowPlatform::alertsAnnounced(popUp), 0) << "not yet on screen";
    popUp.show();
    EXPECT_EQ(HeadlessWindowPlatform::alertsAnnounced(popUp), 1);
    EXPECT_EQ(HeadlessWindowPlatform::refillsAnnounced(popUp), 0) << "it came up";
    popUp.control("txtMessage").setText("Open the cover.");
    popUp.setTitle("Another caption");
    EXPECT_EQ(HeadlessWindowPlatform::alertsAnnounced(popUp), 1) << "only the title label is the alert's news";
    popUp.control("lblTitle").setText("Out of ink");
    EXPECT_EQ(HeadlessWindowPlatform::alertsAnnounced(popUp), 2);
    // Alerts count both the first showing and the new title, two in all, while refills count only
    // the title that changed on screen.
    EXPECT_EQ(HeadlessWindowPlatform::refillsAnnounced(popUp), 1) << "filled anew on screen";
    popUp.show();
    EXPECT_EQ(HeadlessWindowPlatform::alertsAnnounced(popUp), 2) << "brought up again, not shown anew";
    popUp.hide();
    popUp.control("lblTitle").setText("Paper out");
    EXPECT_EQ(HeadlessWindowPlatform::alertsAnnounced(popUp), 2) << "hidden";

    Window main(ui, frmMainDesign());
    main.show();
    main.control("lblTitle").setText("Display");
    EXPECT_EQ(HeadlessWindowPlatform::alertsAnnounced(main), 0) << "the front panel is no alert";
}

TEST(OutlineBands, EachBandIsTheBorderThickAndASmallFrameIsFilled) {
    using platform::outlineBands;
    using Bands = std::array<platform::PixelEdges, 4>;
    // Bands come as top, bottom, left and right, each given by its left, top, right and bottom
    // edges. With a border of 3 the top band covers rows 20 to 23 and the bottom one 37 to 40,
    // while the side bands run the full height and share the corners. In the next check the border
    // of 4 is cut to 3, half of the five rows rounded up, and the side bands are cut to 3 as well.
    EXPECT_EQ(outlineBands({10, 20, 50, 40}, 3),
              (Bands{{{10, 20, 50, 23}, {10, 37, 50, 40}, {10, 20, 13, 40}, {47, 20, 50, 40}}}));
    // Five pixels high: the top and bottom bands meet in the middle row instead of crossing.
    EXPECT_EQ(outlineBands({0, 0, 40, 5}, 4), (Bands{{{0, 0, 40, 3}, {0, 2, 40, 5}, {0, 0, 3, 5}, {37, 0, 40, 5}}}));
    // The second area has its right edge left of its left edge and its bottom above its top. It
    // must give four empty bands, not bands turned inside out.
    for (const auto& [area, border] : {std::pair{platform::PixelEdges{0, 0, 40, 30}, 0}, {{5, 5, 3, 3}, 2}})
        for (const platform::PixelEdges& band : outlineBands(area, border))
            EXPECT_TRUE(band.left == band.right || band.top == band.bottom) << "no border or no area: nothing";
}

TEST(LineBreaks, EachLineEndIsOneBreak) {
    // A CR takes the LF after it into the same break, so "\r\r\n" is two breaks: the lone CR, then
    // the pair. Text that already has the wanted breaks comes out unchanged.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"a\nb", "a\r\nb"}, {"a\r\nb", "a\r\nb"}, {"a\rb", "a\r\nb"}, {"\n\n", "\r\n\r\n"},
                 {"\r\r\n", "\r\n\r\n"}, {"a\r", "a\r\n"}, {"ab", "ab"}};
    for (const auto& c : cases) EXPECT_EQ(platform::withLineBreaks(c.in, "\r\n"), c.out) << c.in;
    // The break to write is the caller's choice, and the three kinds of line end may be mixed in
    // one text.
    EXPECT_EQ(platform::withLineBreaks("a\r\nb\rc\nd", "\n"), "a\nb\nc\nd");
}

}  // namespace
}  // namespace assistant
