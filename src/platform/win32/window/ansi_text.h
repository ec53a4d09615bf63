// Text at the boundary of the "A" functions: the core speaks UTF-8, the Win32
// calls take the system's ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace assistant::platform::win32 {

// What the ANSI code page cannot hold becomes its default character.
std::string toAnsi(std::string_view utf8);

// A multi-line edit breaks lines only at CR LF: lone CRs and LFs become CR LF.
std::string toEditLines(std::string_view text);

}  // namespace assistant::platform::win32
