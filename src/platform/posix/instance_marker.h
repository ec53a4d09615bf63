// The instance marker on Linux: an abstract Unix socket named after the user and
// the instance name. bind is the atomic "create if absent", and the kernel drops
// the name when the process ends, however it ends (kill -9 included).
#pragma once

#include "platform/system_services.h"

#include <memory>
#include <string>

namespace assistant::platform::posix {

// The socket's name in the abstract namespace, without its leading NUL byte.
std::string markerSocketName(unsigned uid, const std::string& name);

// True only when a process of this user holds the name: anyone may bind any
// abstract name, so the holder's uid is checked.
bool instanceExists(const std::string& name);
// Null when the name is taken. Any other failure gives a marker that holds no
// name, so that the start goes on as the resident instance.
std::unique_ptr<InstanceMarker> createInstanceMarker(const std::string& name);

}  // namespace assistant::platform::posix
