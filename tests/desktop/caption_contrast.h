// How well each caption of a window reads in a screenshot: for every label,
// button, text box and list box the design shows, the contrast between the
// colour that fills its area (what the text is drawn on) and the pixel that
// stands out most from it (the text's ink), as 1 to 21.
#pragma once

#include "e2e/x_server.h"

#include "platform/design.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assistant::testing {

struct CaptionContrast {
    std::string control;
    double ratio = 1.0;
};

// `window` is the client area's place on the screen; `scale` its device pixels per design pixel.
std::vector<CaptionContrast> captionContrasts(const std::filesystem::path& shot, const XWindow& window,
                                              const platform::WindowDesign& design, double scale);

// The captions that read below `minimum`, as "name 1.2:1" for a failure's message; empty when all read.
std::string captionsBelow(const std::vector<CaptionContrast>& contrasts, double minimum);

// Measures screenshots that `shoot` takes until the window is drawn (some caption shows ink)
// and two in a row measure alike, for at most five seconds; the captions below `minimum` in the
// last one, with its path, or empty when all read.
std::string unreadableCaptions(const std::function<std::filesystem::path()>& shoot, const XWindow& window,
                               const platform::WindowDesign& design, double scale, double minimum);

}  // namespace assistant::testing
