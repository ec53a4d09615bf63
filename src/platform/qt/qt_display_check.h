// Whether Qt will find a display to open. Qt ends the process with an abort when
// none of the platforms it tries can start, so the resident instance asks first
// and fails its start with a line that names the display.
#pragma once

#include <optional>
#include <string>

namespace assistant::platform::qt {

// Empty when a platform that Qt tries can start; else what is wrong, naming the display.
std::optional<std::string> displayProblem();

}  // namespace assistant::platform::qt
