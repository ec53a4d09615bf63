// The window platform of the Windows build, made by the process that becomes
// the resident instance. The instance marker is the system services' own
// hidden window: a window of this platform never carries the instance name as
// the title of a top-level window, or two starts at one moment could each take
// the other's window for the resident.
#pragma once

#include "platform/system_services.h"
#include "platform/window_platform.h"

#include <memory>

namespace assistant::platform::win32 {

std::unique_ptr<WindowPlatform> createWindowPlatform(SystemServices& sys, WindowTrace* trace);

}  // namespace assistant::platform::win32
