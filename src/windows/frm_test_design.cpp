/*
 * Describes the test console as data: two explanatory texts, three buttons and the list of
 * conditions. FrmTest makes its window from this and finds lstErrors, cmdInsertCard, cmdRun,
 * cmdClear and lblCopyright by these names, so a name changed here must change there too. The list
 * and the version label are empty here and filled when the window loads.
 */
#include "windows/frm_test.h"

#include "windows/design_builders.h"

namespace assistant {

using namespace design;

namespace {

// The note takes three lines in the window's font; the two lines laid out for it
// would cut its last word.
constexpr int kNoteHeight = 735;

}  // namespace

platform::WindowDesign frmTestDesign() {
    platform::WindowDesign d;
    d.name = "frmTest";
    d.caption = "Kelvo Lumetta Q40 Series Assistant Test";
    d.left = 60;
    d.top = 348;
    d.clientWidth = 8340;
    d.clientHeight = 5772;
    // The window has a fixed place, given by left and top above, so centring is off.
    d.centred = false;
    // None of the three buttons closes the window, so Escape is set to do it.
    d.escapeCloses = true;
    d.backColour = platform::kWhite;
    d.font = arial(8.4f);
    // The right column is stacked without overlap: the list ends at 2160 + 1968 = 4128, the note
    // runs from 4320 to 4320 + 735 = 5055, and the version label starts at 5400. A taller note has
    // 345 to spare.
    d.controls = {
        about("What this window is for", label("Label5", {360, 120, 7695, 495},
              "This program demonstrates functionality of the Lumetta Q40 Series Assistant", arial(9.6f))),
        about("What this window is for", label("Label3", {360, 600, 7575, 1095},
              "This screen represents a Q40 Series printer and simulates stand-alone printer events that are "
              "sent to the PC, triggering pop-up of the Lumetta Q40 Series Assistant.",
              arial(9.6f))),
        about("Heading of the buttons below", label("Label2", {1440, 1800, 2175, 255}, "Event simulators:", std::nullopt)),
        about("Heading of the list below", label("Label1", {3840, 1800, 1695, 255}, "Condition simulations:", std::nullopt)),
        about("Starts the program as the Start menu does",
              button("cmdInsertCard", {1440, 2160, 2175, 375}, "Simulate Card Insert", 0)),
        about("Starts the program as the Start menu does",
              button("cmdRun", {1440, 2640, 2175, 735}, "Simulate Execution from Start Menu or Desktop Icon", 1)),
        about("Closes the condition pop-ups", button("cmdClear", {1440, 4080, 2175, 375}, "Clear Condition", 2)),
        about("Choosing a condition starts the program with its code, as the printer's software would",
              namedBy("Label1", control("lstErrors", ControlKind::ListBox, {3840, 2160, 3495, 1968}, "", std::nullopt, 3))),
        about("Note on the list above",
              label("Label6", {3960, 4320, 2415, kNoteHeight},
                    "(Examples only.  List not intended to be complete or correct)", std::nullopt)),
        about("Version", label("lblCopyright", {360, 5400, 7335, 255}, "", arial(8.4f))),
    };
    return d;
}

}  // namespace assistant
