// Where the program lies, its instance name and its version text.
#pragma once

#include "platform/system_services.h"

#include <string>

namespace assistant {

struct ResidentState;

// Taken once, at start: an update or an uninstall may replace or remove the
// file while the resident runs, and its files and name must stay the same.
struct ProgramLocation {
    std::string path;      // the executable's full path; empty when unknown
    std::string folder;    // ends in the platform's separator; empty when unknown
    std::string baseName;  // the file name without its extension; it names every file of the program
};

ProgramLocation takeProgramLocation(platform::SystemServices& sys);

std::string getAppFolder(const ResidentState& state);
std::string getExeBaseName(const ResidentState& state);
std::string getInstanceName(const ResidentState& state);
std::string getCopyrightText(platform::SystemServices& sys);

}  // namespace assistant
