#include "platform/posix/whole_program.h"

#include "platform/window.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace assistant::platform::posix {
namespace {

constexpr const char* kStartedAsVariable = "ASSISTANT_STARTED_AS";

}  // namespace

void execWholeProgram(const std::string& folder, const std::string& startedAs, char** argv) {
    const std::string path = folder + kWholeProgramName;
    if (folder.empty() || ::setenv(kStartedAsVariable, startedAs.c_str(), 1) != 0)
        throw PlatformError("cannot start " + path);
    ::execv(path.c_str(), argv);
    throw PlatformError("cannot start " + path + ": " + std::strerror(errno));
}

std::string takeHandedOnPath() {
    const char* value = std::getenv(kStartedAsVariable);
    std::string path = value ? value : "";
    ::unsetenv(kStartedAsVariable);
    return path;
}

}  // namespace assistant::platform::posix
