// The instance marker on Win32: a hidden top-level window titled with the
// instance name, which FindWindowExA finds from any process on the desktop.
// The look-up and the creation run under a named mutex of the session, so that
// of two starts at one moment exactly one creates the window.
#pragma once

#include "platform/system_services.h"

#include <memory>
#include <string>

namespace assistant::platform::win32 {

// Any top-level window with this title counts, hidden ones included.
bool instanceExists(const std::string& name);
// Null when a window of another process has the title already.
std::unique_ptr<InstanceMarker> createInstanceMarker(const std::string& name);

}  // namespace assistant::platform::win32
