#include "base/activity_log.h"

#include "base/attempt.h"

#include <algorithm>

namespace assistant {

std::string formatGeneralDate(platform::SystemServices& sys, const platform::LocalTime& time) {
    std::string stamp = sys.formatShortDate(time);
    if (time.hour != 0 || time.minute != 0 || time.second != 0) stamp += " " + sys.formatLongTime(time);
    return stamp;
}

namespace {

std::string logPath(const ProgramLocation& location) { return getAppFolder(location) + getExeBaseName(location) + ".log"; }

}  // namespace

bool isLogging(const Program& program) {
    bool found = false;
    attempt([&] { found = program.sys.isOrdinaryFile(logPath(program.location)); });
    return found;
}

bool writeLog(const Program& program, std::string_view text) { return writeLog(program, {text}); }

bool writeLog(const Program& program, std::initializer_list<std::string_view> parts) {
    platform::SystemServices& sys = program.sys;
    if (!isLogging(program)) return false;
    const std::string path = logPath(program.location);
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
