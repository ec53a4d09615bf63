// Opens the printer's help file, at its start page or at a topic.
#pragma once

#include <cstdint>
#include <string>

namespace assistant {

struct ResidentState;

// The help file beside the program's folder: <appFolder>..\Parvela\Help\Printer02.chm.
std::string helpFilePath(const ResidentState& state);
// Logs the file path, then hands the viewer the path, or the path, "::/" and the
// topic; gives the viewer's result (its window, or 0).
std::intptr_t showHelp(ResidentState& state, const std::string& topic);

}  // namespace assistant
