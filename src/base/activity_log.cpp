/*
 * Appends stamped lines to a log file named after the executable and searches that file for them.
 * isLogging asks for the file anew each time, so logging can start or stop while the program runs.
 * writeLog and loggedSince build the part after the stamp in the same way, through lineText and
 * encodeText, which is what lets a line be found again byte for byte.
 */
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

constexpr std::string_view kSeparator = "  -  ";

// A line end inside the text (a command may hold one) must not start a line of
// its own, which could pass for one that the program wrote.
std::string lineText(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text += part;
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

}  // namespace

bool isLogging(const Program& program) {
    bool found = false;
    // A check that throws leaves found false and so counts as logging off.
    attempt([&] { found = program.sys.isOrdinaryFile(logPath(program.location)); });
    return found;
}

bool writeLog(const Program& program, std::string_view text) { return writeLog(program, {text}); }

bool writeLog(const Program& program, std::initializer_list<std::string_view> parts) {
    platform::SystemServices& sys = program.sys;
    if (!isLogging(program)) return false;
    const std::string path = logPath(program.location);
    attempt([&] {
        const std::string line = formatGeneralDate(sys, sys.clock().localNow()) + std::string(kSeparator) +
                                 lineText(parts) + "\r\n";
        sys.appendToExistingFile(path, sys.encodeText(line));
    });
    return true;
}

std::optional<std::uint64_t> logSize(const Program& program) {
    std::optional<std::uint64_t> size;
    if (isLogging(program)) attempt([&] { size = program.sys.fileSize(logPath(program.location)); });
    return size;
}

bool loggedSince(const Program& program, std::uint64_t from, std::initializer_list<std::string_view> parts) {
    platform::SystemServices& sys = program.sys;
    std::optional<std::string> log;
    std::string wanted;
    attempt([&] {
        log = sys.readFile(logPath(program.location));
        wanted = sys.encodeText(std::string(kSeparator) + lineText(parts) + "\r\n");
    });
    // wanted stays empty when reading or encoding failed, and a log now shorter than from has
    // nothing at or after that place.
    if (!log || wanted.empty() || from > log->size()) return false;
    // The separator that follows a line's stamp, ending that line: the first
    // separator of its line (the stamp holds none).
    for (std::size_t at = log->find(wanted, from); at != std::string::npos; at = log->find(wanted, at + 1)) {
        // In "1.2.2024  -  a  -  b" a search for "b" hits the separator at 14, but the first one
        // from the line's start is at 8: the hit is only the tail of the text "a  -  b", and the
        // search goes on.
        const std::size_t lineStart = log->rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t begin = lineStart == std::string::npos ? 0 : lineStart + 1;
        if (log->find(kSeparator, begin) == at) return true;
    }
    return false;
}

}  // namespace assistant
