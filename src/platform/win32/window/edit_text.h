// Text for the multi-line edit, which breaks lines only at CR LF.
#pragma once

#include <string>
#include <string_view>

namespace assistant::platform::win32 {

// Lone CRs and LFs become CR LF; CR LF stays.
std::string toEditLines(std::string_view text);

}  // namespace assistant::platform::win32
