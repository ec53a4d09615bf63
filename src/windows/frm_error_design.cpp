/*
 * Lays out the condition window as a table of controls that FrmError hands to its Window when
 * constructed. FrmError attaches its click handlers and sets its texts by these control names, so
 * a rename here must be matched there.
 */
#include "windows/frm_error.h"

#include "windows/design_builders.h"

namespace assistant {

using namespace design;

namespace {

// The five picture areas belong to the layout but every display hides them, so
// they carry no bitmaps.
ControlDesign pictureArea(int index, RectTwips rect, int tabIndex) {
    // The areas share one name and differ by index; doError hides them from 0 up to the first
    // index it cannot find, so the numbers must have no gap.
    ControlDesign c = pictureBox("picGraphic", index, rect, "", tabIndex);
    c.accessibleName = "Picture";
    c.description = "Picture of the condition";
    return c;
}

}  // namespace

platform::WindowDesign frmErrorDesign() {
    platform::WindowDesign d;
    d.name = "frmError";
    d.caption = "Condition";
    d.clientWidth = 9432;
    d.clientHeight = 4320;
    d.backColour = platform::kWhite;
    d.font = arial(8.4f);
    d.helpControl = "detailHyperlink";
    d.escapeCloses = true;
    d.alertTitle = "lblTitle";
    // The title, message and Close button share a right edge: 120 + 9135, 240 + 9015 and 7800 +
    // 1455 all give 9255. Close (5) precedes Assistant (6) in tab order, though its row comes
    // later.
    d.controls = {
        about("Title of the printer condition", label("lblTitle", {120, 120, 9135, 375}, "Error Title", arial(14.4f, kBold))),
        about("What the condition means and what to do", namedBy("lblTitle", messageBox({240, 600, 9015, 2415}, 1))),
        pictureArea(0, {3240, 2160, 3300, 1260}, 7),
        pictureArea(1, {3240, 2160, 2640, 1008}, 8),
        pictureArea(2, {2520, 2160, 3996, 1020}, 9),
        pictureArea(3, {3240, 2160, 2640, 1008}, 10),
        pictureArea(4, {3240, 2160, 2640, 1008}, 11),
        about("Opens the help topic of this condition",
              linkLabel("detailHyperlink", {240, 3360, 6135, 255}, "Click here for more detail...", 3)),
        about("Opens the printer help at its start page",
              linkLabel("printerHelp", {7080, 3360, 2175, 255}, "Printer Help", 4)),
        about("Brings up the front-panel window", button("cmdOpenAssistant", {6360, 3840, 1335, 375}, "Assistant", 6)),
        about("Closes this window", button("cmdClose", {7800, 3840, 1455, 375}, "Close", 5)),
        about("Version", label("lblCopyright", {360, 3960, 5895, 255}, "", arial(8.4f))),
    };
    return d;
}

}  // namespace assistant
