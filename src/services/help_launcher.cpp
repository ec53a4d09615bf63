#include "services/help_launcher.h"

#include "base/activity_log.h"
#include "base/attempt.h"

namespace assistant {

// Built at every call and neither normalised nor checked: the viewer decides
// what a missing file or topic shows.
std::string helpFilePath(platform::SystemServices& sys, const std::string& appFolder) {
    const std::string sep(1, sys.pathSeparator());
    return appFolder + ".." + sep + "Parvela" + sep + "Help" + sep + "Printer02.chm";
}

std::intptr_t showHelp(const Program& program, const std::string& appFolder, const std::string& topic) {
    std::string target = helpFilePath(program.sys, appFolder);
    attempt([&] { writeLog(program, target); });
    // The topic goes to the viewer unchanged: no separator added or removed.
    if (!topic.empty()) target += "::/" + topic;
    std::intptr_t result = 0;
    attempt([&] { result = program.sys.displayHelp(target); });
    return result;
}

}  // namespace assistant
