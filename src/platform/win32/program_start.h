// Starting a program on Win32 without a shell: CreateProcessA with the path as
// the program to run. The started program reads its command line as one text
// after its own path (argumentsOf), so the arguments go on it as they stand,
// one blank apart, as a printer's software writes them; only the path is quoted.
#pragma once

#include <string>
#include <vector>

namespace assistant::platform::win32 {

std::string buildCommandLine(const std::string& path, const std::vector<std::string>& arguments);
// minimized: the new program's first window shows minimized, with focus.
bool startProgram(const std::string& path, const std::vector<std::string>& arguments, bool minimized);

}  // namespace assistant::platform::win32
