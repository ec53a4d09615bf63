// Where the program lies, its instance name and its version text.
#pragma once

#include "platform/system_services.h"

#include <string>

namespace assistant {

// The executable's folder, ending in the platform's separator; empty when unknown.
std::string getAppFolder(platform::SystemServices& sys);
// The executable's file name without its extension; it names every file of the program.
std::string getExeBaseName(platform::SystemServices& sys);
std::string getInstanceName(platform::SystemServices& sys);
std::string getCopyrightText(platform::SystemServices& sys);

}  // namespace assistant
