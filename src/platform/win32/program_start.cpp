#include "platform/win32/program_start.h"

#include "platform/win32/unique_handle.h"

namespace assistant::platform::win32 {

std::string buildCommandLine(const std::string& path, const std::vector<std::string>& arguments) {
    // The program's own name is read up to the next quote, with no escapes; what
    // follows is the started program's command line, which no quoting may change.
    std::string line = "\"" + path + "\"";
    for (const std::string& argument : arguments) line += ' ' + argument;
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
