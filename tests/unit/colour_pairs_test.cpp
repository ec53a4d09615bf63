/*
 * Checks which text and background colours a control ends up with when its design fixes both, one
 * or neither. controlColours() combines the control with its window, and contrastRatio() measures
 * how well the result reads. The first test covers the rules with made-up designs, the second
 * applies the measure to the designs of the real windows.
 */
#include "platform/colour_pairs.h"
#include "windows/frm_error.h"
#include "windows/frm_main.h"
#include "windows/frm_test.h"

#include <gtest/gtest.h>

namespace assistant::platform {
namespace {

TEST(ColourPairs, TextOnAFixedBackgroundReadsOnItAndTheSystemsColoursStayTogether) {
    WindowDesign white;
    white.backColour = kWhite;
    WindowDesign dark = white;
    dark.backColour = {20, 20, 60};
    const auto make = [](ControlKind kind, std::optional<Rgb> fore, std::optional<Rgb> back) {
        ControlDesign c;
        c.kind = kind;
        c.foreColour = fore;
        c.backColour = back;
        return c;
    };
    // A label without colours takes the window's background and whichever of black and white reads
    // on it. The other kinds stay with the system as long as they fix nothing, which gives an
    // empty pair. Once one colour is fixed the other is filled in, so a fixed colour never meets
    // an unknown system one: a blue check box text gets the window's white, a yellow list box gets
    // black text.
    struct Case {
        const char* what;
        const WindowDesign& window;
        ControlDesign control;
        ColourPair wanted;
    } cases[] = {
        {"label on the white window", white, make(ControlKind::Label, {}, {}), {kBlack, kWhite}},
        {"label on a dark window", dark, make(ControlKind::Label, {}, {}), {kWhite, dark.backColour}},
        {"link on the white window", white, make(ControlKind::Label, kBlue, {}), {kBlue, kWhite}},
        {"label with its own background", white, make(ControlKind::Label, {}, kBlack), {kWhite, kBlack}},
        {"text box left to the system", white, make(ControlKind::TextBox, {}, {}), {}},
        {"button left to the system", dark, make(ControlKind::Button, {}, {}), {}},
        {"list box with a fixed background", dark, make(ControlKind::ListBox, {}, kYellow), {kBlack, kYellow}},
        {"check box with a fixed text colour", white, make(ControlKind::CheckBox, kBlue, {}), {kBlue, kWhite}},
        {"shape: its colour is an outline", white, make(ControlKind::Shape, kYellow, {}), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(controlColours(c.window, c.control), c.wanted) << c.what;
    EXPECT_EQ(windowColours(white), (ColourPair{kBlack, kWhite}));
    EXPECT_EQ(windowColours(dark), (ColourPair{kWhite, dark.backColour}));
}

// Every text that a designed window fixes stands out from what it is drawn on.
TEST(ColourPairs, EveryFixedPairOfTheWindowsReadsAtFourAndAHalfToOne) {
    for (const WindowDesign& window : {frmMainDesign(), frmErrorDesign(), frmTestDesign()})
        for (const ControlDesign& control : window.controls) {
            const ColourPair pair = controlColours(window, control);
            // A pair left to the system has no colours to measure.
            if (pair.text && pair.back) {
                EXPECT_GE(contrastRatio(*pair.text, *pair.back), 4.5) << window.name << "." << control.name;
            }
        }
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21. Blue has a luminance of 0.0722, so white
    // against it gives 1.05 / 0.1222, about 8.59.
    EXPECT_NEAR(contrastRatio(kBlack, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(kBlue, kWhite), 8.59, 0.01);
}

}  // namespace
}  // namespace assistant::platform
