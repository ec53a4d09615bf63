#include "base/activity_log.h"

#include "base/attempt.h"
#include "base/program_location.h"
#include "base/resident_state.h"

#include <algorithm>

namespace assistant {

std::string formatGeneralDate(platform::SystemServices& sys, const platform::LocalTime& time) {
    std::string stamp = sys.formatShortDate(time);
    if (time.hour != 0 || time.minute != 0 || time.second != 0) stamp += " " + sys.formatLongTime(time);
    return stamp;
}

namespace {

std::string logPath(const ResidentState& state) { return getAppFolder(state) + getExeBaseName(state) + ".log"; }

}  // namespace

bool isLogging(ResidentState& state) {
    bool found = false;
    attempt([&] { found = state.sys.isOrdinaryFile(logPath(state)); });
    return found;
}

bool writeLog(ResidentState& state, std::string_view text) { return writeLog(state, {text}); }

bool writeLog(ResidentState& state, std::initializer_list<std::string_view> parts) {
    platform::SystemServices& sys = state.sys;
    if (!isLogging(state)) return false;
    const std::string path = logPath(state);
    attempt([&] {
        // A line end inside the text (a command may hold one) must not start a
        // line of its own, which could pass for one that the program wrote.
        std::string line = formatGeneralDate(sys, sys.clock().localNow()) + "  -  ";
        for (const std::string_view part : parts) line += part;
        std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        line += "\r\n";
        sys.appendToExistingFile(path, sys.encodeText(line));
    });
    return true;
}

}  // namespace assistant
