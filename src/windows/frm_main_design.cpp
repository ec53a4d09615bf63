/*
 * Describes the front-panel window as data: its size, font and controls, with no behaviour of its
 * own. The names given here are the keys by which the handlers find the controls, so lblTitle,
 * Picture1 or Shape1 must be renamed in both places. The title starts empty, and the two frames
 * start hidden until a feature is pointed at or clicked.
 */
#include "windows/frm_main.h"

#include "base/product_title.h"
#include "windows/design_builders.h"

namespace assistant {

using namespace design;

namespace {

// The hover (0) and selection (1) frames, outlines drawn inside the picture.
ControlDesign highlightFrame(int index, platform::Rgb colour) {
    ControlDesign c = hidden(control("Shape1", ControlKind::Shape, {}));
    // Both frames share the name Shape1, so the index is what tells them apart when showHighlight
    // looks one up.
    c.index = index;
    c.foreColour = colour;
    c.borderPixels = 3;
    // A frame is moved to the same edges that findFeature compares with pointer positions in the
    // picture, so it has to count from the picture's corner, not the window's.
    c.containerName = "Picture1";
    c.accessibleName = index == 0 ? "Feature under the pointer" : "Feature last clicked";
    c.description = "Outline on the control-panel picture";
    return c;
}

ControlDesign controlPanel() {
    ControlDesign c = pictureBox("Picture1", -1, {2280, 2760, 4032, 2352}, "front_panel.bmp", 0);
    c.accessibleName = "Printer control panel";
    return c;
}

}  // namespace

platform::WindowDesign frmMainDesign() {
    platform::WindowDesign d;
    d.name = "frmMain";
    d.caption = kProductTitle;
    d.clientWidth = 9384;
    d.clientHeight = 6228;
    d.backColour = platform::kWhite;
    d.font = arial(8.4f);
    d.helpControl = "printerHelp";
    // Each rectangle is left, top, width and height: the Close button ends at 7800 + 1455 = 9255
    // across and 5760 + 375 = 6135 down, inside the client area of 9384 by 6228.
    d.controls = {
        about("Title of the feature last clicked", label("lblTitle", {120, 120, 9135, 495}, "", arial(14.4f, kBold))),
        about("Explanation of the feature last clicked", namedBy("lblTitle", messageBox({240, 600, 9015, 1695}, 1))),
        about("Opens the help topic of the feature last clicked",
              hidden(linkLabel("detailHyperlink", {240, 2400, 6495, 255}, "Click here for more detail...", 2))),
        about("Opens the printer help at its start page",
              linkLabel("printerHelp", {6840, 2400, 2295, 255}, "Printer Help", 3, Align::Right)),
        about("Point at a feature for its name, click it for its explanation", controlPanel()),
        highlightFrame(0, platform::kYellow),
        highlightFrame(1, platform::kBlue),
        about("Version", label("lblCopyright", {240, 5880, 3375, 255}, "", arial(8.4f))),
        about("Caption of the check box beside it", label("lblDontShow", {3000, 5880, 4095, 255},
                                                         "Don't show on card insertion", arial(8.4f), Align::Right)),
        about("When ticked, nothing is shown when a memory card is inserted",
              namedBy("lblDontShow", control("chkDontShow", ControlKind::CheckBox, {7200, 5880, 255, 255}, "",
                                             std::nullopt, 4))),
        about("Closes the window", button("cmdClose", {7800, 5760, 1455, 375}, "Close", 5)),
    };
    return d;
}

}  // namespace assistant
