#include "services/help_launcher.h"

#include "base/activity_log.h"
#include "base/attempt.h"
#include "base/resident_state.h"

namespace assistant {

// Built at every call and neither normalised nor checked: the viewer decides
// what a missing file or topic shows.
std::string helpFilePath(const ResidentState& state) {
    const std::string sep(1, state.sys.pathSeparator());
    return state.appFolder + ".." + sep + "Parvela" + sep + "Help" + sep + "Printer02.chm";
}

std::intptr_t showHelp(ResidentState& state, const std::string& topic) {
    std::string target = helpFilePath(state);
    attempt([&] { writeLog(state, target); });
    // The topic goes to the viewer unchanged: no separator added or removed.
    if (!topic.empty()) target += "::/" + topic;
    std::intptr_t result = 0;
    attempt([&] { result = state.sys.displayHelp(target); });
    return result;
}

}  // namespace assistant
