#include "startup/program_location.h"

#include "startup/attempt.h"

namespace assistant {

std::string getAppFolder(platform::SystemServices& sys) {
    std::string folder;
    attempt([&] {
        const std::string path = sys.executablePath();
        const std::size_t last = path.rfind(sys.pathSeparator());
        if (last != std::string::npos) folder = path.substr(0, last + 1);
    });
    return folder;
}

std::string getExeBaseName(platform::SystemServices& sys) {
    std::string base;
    attempt([&] {
        const std::string path = sys.executablePath();
        const std::size_t last = path.rfind(sys.pathSeparator());
        base = last == std::string::npos ? path : path.substr(last + 1);
        const std::size_t dot = base.rfind('.');
        if (dot != std::string::npos && dot > 0) base.erase(dot);
    });
    return base;
}

std::string getInstanceName(platform::SystemServices& sys) { return getExeBaseName(sys); }

std::string getCopyrightText(platform::SystemServices& sys) {
    platform::VersionInfo info;
    attempt([&] { info = sys.versionInfo(); });
    return info.legalCopyright + " - " + info.companyName;
}

}  // namespace assistant
