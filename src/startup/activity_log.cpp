/*
 * Appends stamped lines to a log beside the program, but only if that file already exists:
 * creating or removing it switches logging on or off, as each call checks again.
 */
#include "startup/activity_log.h"

#include "startup/attempt.h"
#include "startup/program_location.h"

namespace assistant {

std::string formatGeneralDate(platform::SystemServices& sys, const platform::LocalTime& time) {
    std::string stamp = sys.formatShortDate(time);
    // At exactly midnight the stamp is the date alone.
    if (time.hour != 0 || time.minute != 0 || time.second != 0) stamp += " " + sys.formatLongTime(time);
    return stamp;
}

// The braces select the list overload; a bare text would call this one again.
bool writeLog(platform::SystemServices& sys, std::string_view text) { return writeLog(sys, {text}); }

bool writeLog(platform::SystemServices& sys, std::initializer_list<std::string_view> parts) {
    const std::string path = getAppFolder(sys) + getExeBaseName(sys) + ".log";
    bool found = false;
    attempt([&] { found = sys.isOrdinaryFile(path); });
    if (!found) return false;
    attempt([&] {
        std::string line = formatGeneralDate(sys, sys.clock().localNow()) + "  -  ";
        for (const std::string_view part : parts) line += part;
        line += "\r\n";
        sys.appendToExistingFile(path, sys.encodeText(line));
    });
    // True means the file was found, even if the append failed.
    return true;
}

}  // namespace assistant
