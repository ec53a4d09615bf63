// Starting a program on Win32 without a shell: CreateProcessA with the path as
// the program to run and a command line whose every part is quoted by the
// rules the C runtime's argument parser reads back.
#pragma once

#include <string>
#include <vector>

namespace assistant::platform::win32 {

// One argument as the parser of CommandLineToArgvW and the C runtime reads it back.
std::string quoteArgument(const std::string& argument);
std::string buildCommandLine(const std::string& path, const std::vector<std::string>& arguments);
// minimized: the new program's first window shows minimized, with focus.
bool startProgram(const std::string& path, const std::vector<std::string>& arguments, bool minimized);

}  // namespace assistant::platform::win32
