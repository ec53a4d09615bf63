#include "platform/posix/whole_program.h"

#include "platform/window.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace assistant::platform::posix {
namespace {

constexpr const char* kStartedAsVariable = "ASSISTANT_STARTED_AS";
constexpr const char* kPostedVariable = "ASSISTANT_COMMAND_POSTED";

std::string takeVariable(const char* name) {
    const char* value = std::getenv(name);
    std::string text = value ? value : "";
    ::unsetenv(name);
    return text;
}

}  // namespace

void execWholeProgram(const std::string& folder, const std::string& startedAs, char** argv, bool posted) {
    const std::string path = folder + kWholeProgramName;
    // Set or removed either way: a value from the caller's environment must not pass for ours.
    const bool handedOn = ::setenv(kStartedAsVariable, startedAs.c_str(), 1) == 0 &&
                          (posted ? ::setenv(kPostedVariable, "1", 1) : ::unsetenv(kPostedVariable)) == 0;
    if (folder.empty() || !handedOn) throw PlatformError("cannot start " + path);
    ::execv(path.c_str(), argv);
    throw PlatformError("cannot start " + path + ": " + std::strerror(errno));
}

HandedOn takeHandedOn() {
    HandedOn handedOn;
    handedOn.startedAs = takeVariable(kStartedAsVariable);
    // Only a start handed on by the hand-over program has posted already.
    handedOn.posted = takeVariable(kPostedVariable) == "1" && !handedOn.startedAs.empty();
    return handedOn;
}

}  // namespace assistant::platform::posix
