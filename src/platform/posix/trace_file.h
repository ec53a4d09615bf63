// The window trace's sink on Linux: the file that ASSISTANT_TRACE names.
#pragma once

#include "platform/window_trace.h"

#include <memory>

namespace assistant::platform::posix {

// Null when the variable is unset or empty, or the file cannot be opened. The
// file is opened once for appending; each line goes out in one write, so that
// the lines of several processes never interleave.
std::unique_ptr<WindowTrace> openTraceFromEnvironment();

}  // namespace assistant::platform::posix
