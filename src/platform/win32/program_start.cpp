#include "platform/win32/program_start.h"

#include "platform/win32/unique_handle.h"

namespace assistant::platform::win32 {

std::string quoteArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) return argument;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count as such only in front of a quote: there they are doubled.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + '"';
}

std::string buildCommandLine(const std::string& path, const std::vector<std::string>& arguments) {
    // The program's own name is read up to the next quote, with no escapes.
    std::string line = "\"" + path + "\"";
    for (const std::string& argument : arguments) line += ' ' + quoteArgument(argument);
    return line;
}

bool startProgram(const std::string& path, const std::vector<std::string>& arguments, bool minimized) {
    if (path.find('"') != std::string::npos) return false;
    std::string commandLine = buildCommandLine(path, arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (minimized) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWMINIMIZED;
    }
    PROCESS_INFORMATION started{};
    if (!::CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &started))
        return false;
    UniqueHandle process(started.hProcess);
    UniqueHandle thread(started.hThread);
    return true;
}

}  // namespace assistant::platform::win32
