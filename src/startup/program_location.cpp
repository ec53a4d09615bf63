#include "startup/program_location.h"

#include "startup/attempt.h"

#include <utility>

namespace assistant {
namespace {

// The executable's path cut after its last separator: the folder (ending in the
// separator, or empty) and the file name.
std::pair<std::string, std::string> splitExecutablePath(platform::SystemServices& sys) {
    std::string path;
    attempt([&] { path = sys.executablePath(); });
    const std::size_t last = path.rfind(sys.pathSeparator());
    if (last == std::string::npos) return {std::string(), path};
    return {path.substr(0, last + 1), path.substr(last + 1)};
}

}  // namespace

std::string getAppFolder(platform::SystemServices& sys) { return splitExecutablePath(sys).first; }

std::string getExeBaseName(platform::SystemServices& sys) {
    std::string base = splitExecutablePath(sys).second;
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    return base;
}

std::string getInstanceName(platform::SystemServices& sys) { return getExeBaseName(sys); }

std::string getCopyrightText(platform::SystemServices& sys) {
    platform::VersionInfo info;
    attempt([&] { info = sys.versionInfo(); });
    return info.legalCopyright + " - " + info.companyName;
}

}  // namespace assistant
