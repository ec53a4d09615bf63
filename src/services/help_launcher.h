// Opens the printer's help file, at its start page or at a topic.
#pragma once

#include <cstdint>
#include <string>

namespace assistant {

struct ResidentState;

inline constexpr int kHelpDisplayTopic = 0;
inline constexpr int kHelpCloseAll = 18;

std::string helpFilePath(const ResidentState& state);
std::intptr_t openHelp(ResidentState& state, int command, const std::string& topic);
std::intptr_t showHelp(ResidentState& state, const std::string& topic);

}  // namespace assistant
