// Which colours a window and its controls are drawn in. Colours go as pairs:
// text on a background that the design fixes gets a colour that reads on it,
// and where the design leaves the background to the system, the text's colour
// is the system's too, so that no dark or high-contrast scheme puts its light
// text on our white, or ours on its black.
#pragma once

#include "platform/design.h"

#include <optional>

namespace assistant::platform {

struct ColourPair {
    std::optional<Rgb> text;  // none: the system's colour for this kind of control
    std::optional<Rgb> back;  // none: the system's colour (never for a label, which shows the window's)
    friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

// Black or white, whichever stands out more from the background.
Rgb readableOn(Rgb background);

// Relative luminance contrast, 1 (none) to 21 (black on white).
double contrastRatio(Rgb a, Rgb b);

// The window's background and the text of its labels.
ColourPair windowColours(const WindowDesign& window);

// A control's text and background: a label is drawn on the window's background;
// a shape has no text (its outline is its foreColour).
ColourPair controlColours(const WindowDesign& window, const ControlDesign& control);

}  // namespace assistant::platform
