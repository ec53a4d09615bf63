// Opens the printer's help file, at its start page or at a topic.
#pragma once

#include "base/program_location.h"
#include "platform/system_services.h"

#include <cstdint>
#include <string>

namespace assistant {

// The help file beside the program's folder: <appFolder>..\Parvela\Help\Printer02.chm.
std::string helpFilePath(platform::SystemServices& sys, const std::string& appFolder);
// Logs the file path, then hands the viewer the path, or the path, "::/" and the
// topic; gives the viewer's result (its window, or 0).
std::intptr_t showHelp(const Program& program, const std::string& appFolder, const std::string& topic);

}  // namespace assistant
