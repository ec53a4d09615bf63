// The window trace on Win32: opened from ASSISTANT_TRACE for appending, one
// write per line, shared with every other process that traces to the file.
#pragma once

#include "platform/window_trace.h"

#include <memory>

namespace assistant::platform::win32 {

std::unique_ptr<WindowTrace> openTraceFromEnvironment();

}  // namespace assistant::platform::win32
