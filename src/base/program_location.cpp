/*
 * Splits the executable's path into folder and base name, and derives the mailbox file names from
 * the latter; the small getters read the result back. With '/' as separator, "/opt/tool.bin" gives
 * "/opt/", "tool" and "tool.tmp".
 */
#include "base/program_location.h"

#include "base/attempt.h"

namespace assistant {

ProgramLocation takeProgramLocation(platform::SystemServices& sys) {
    ProgramLocation location;
    attempt([&] { location.path = sys.executablePath(); });
    const std::size_t last = location.path.rfind(sys.pathSeparator());
    // Without a separator the folder stays empty and the whole path is the name.
    const std::size_t nameStart = last == std::string::npos ? 0 : last + 1;
    location.folder = location.path.substr(0, nameStart);
    location.baseName = location.path.substr(nameStart);
    const std::size_t dot = location.baseName.rfind('.');
    // A leading dot is no extension: ".tool" stays whole, while "a.b.exe" becomes "a.b".
    if (dot != std::string::npos && dot > 0) location.baseName.erase(dot);
    location.mailbox = {location.baseName + ".tmp", location.baseName + "-batch.tmp", location.baseName + "-ran.tmp"};
    return location;
}

std::string getAppFolder(const ProgramLocation& location) { return location.folder; }

std::string getExeBaseName(const ProgramLocation& location) { return location.baseName; }

std::string getInstanceName(const ProgramLocation& location) { return getExeBaseName(location); }

std::string getCopyrightText(platform::SystemServices& sys) {
    platform::VersionInfo info;
    attempt([&] { info = sys.versionInfo(); });
    return info.legalCopyright + " - " + info.companyName;
}

}  // namespace assistant
