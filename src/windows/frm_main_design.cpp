#include "windows/frm_main.h"

#include "startup/resident_state.h"
#include "windows/design_builders.h"

namespace assistant {

using namespace design;

namespace {

// The hover (0) and selection (1) frames, outlines drawn inside the picture.
ControlDesign highlightFrame(int index, platform::Rgb colour) {
    ControlDesign c = hidden(control("Shape1", ControlKind::Shape, {}));
    c.index = index;
    c.foreColour = colour;
    c.borderPixels = 3;
    c.containerName = "Picture1";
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
    d.controls = {
        label("lblTitle", {120, 120, 9135, 495}, "", arial(14.4f, kBold)),
        messageBox({240, 600, 9015, 1695}, 1),
        hidden(linkLabel("detailHyperlink", {240, 2400, 6495, 255}, "Click here for more detail...")),
        linkLabel("printerHelp", {6840, 2400, 2295, 255}, "Printer Help", Align::Right),
        pictureBox("Picture1", -1, {2280, 2760, 4032, 2352}, "front_panel.bmp", 0),
        highlightFrame(0, platform::kYellow),
        highlightFrame(1, platform::kBlue),
        label("lblCopyright", {240, 5880, 3375, 255}, "", arial(8.4f)),
        label("lblDontShow", {3000, 5880, 4095, 255}, "Don't show on card insertion", arial(8.4f), Align::Right),
        control("chkDontShow", ControlKind::CheckBox, {7200, 5880, 255, 255}, "", std::nullopt, 2),
        button("cmdClose", {7800, 5760, 1455, 375}, "Close", 3),
    };
    return d;
}

}  // namespace assistant
