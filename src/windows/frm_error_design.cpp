#include "windows/frm_error.h"

#include "windows/design_builders.h"

namespace assistant {

using namespace design;

// The five picture areas belong to the layout but every display hides them, so
// they carry no bitmaps.
platform::WindowDesign frmErrorDesign() {
    platform::WindowDesign d;
    d.name = "frmError";
    d.caption = "Condition";
    d.clientWidth = 9432;
    d.clientHeight = 4320;
    d.backColour = platform::kWhite;
    d.font = arial(8.4f);
    d.controls = {
        label("lblTitle", {120, 120, 9135, 375}, "Error Title", arial(14.4f, kBold)),
        messageBox({240, 600, 9015, 2415}, 1),
        pictureBox("picGraphic", 0, {3240, 2160, 3300, 1260}, "", 7),
        pictureBox("picGraphic", 1, {3240, 2160, 2640, 1008}, "", 8),
        pictureBox("picGraphic", 2, {2520, 2160, 3996, 1020}, "", 9),
        pictureBox("picGraphic", 3, {3240, 2160, 2640, 1008}, "", 10),
        pictureBox("picGraphic", 4, {3240, 2160, 2640, 1008}, "", 11),
        linkLabel("detailHyperlink", {240, 3360, 6135, 255}, "Click here for more detail..."),
        linkLabel("printerHelp", {7080, 3360, 2175, 255}, "Printer Help"),
        button("cmdOpenAssistant", {6360, 3840, 1335, 375}, "Assistant", 6),
        button("cmdClose", {7800, 3840, 1455, 375}, "Close", 5),
        label("lblCopyright", {360, 3960, 5895, 255}, "", arial(8.4f)),
    };
    return d;
}

}  // namespace assistant
