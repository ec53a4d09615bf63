// What the process knows of itself on Win32: its raw command line without the
// program's own path, the executable's full path and its version resource.
#pragma once

#include "platform/system_services.h"

#include <string>
#include <string_view>

namespace assistant::platform::win32 {

// The command line as the system gave it, less the program's path (quoted or
// not) and the blanks after it, as the ANSI bytes they are.
std::string argumentsOf(std::string_view rawCommandLine);
std::string modulePath();
// The values of the version resource of the executable at path.
VersionInfo readVersionInfo(const std::string& path);

}  // namespace assistant::platform::win32
