// --help and --version, which the bridge and the launcher answer alike: the
// usage or the product's version on standard output, and the program ends.
#pragma once

#include <string_view>

namespace assistant::bridge {

// True when `option` is one of the two and has been answered.
bool answerStandardOption(std::string_view option, std::string_view program, std::string_view usage);

}  // namespace assistant::bridge
