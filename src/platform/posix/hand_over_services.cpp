/*
 * Refuses each service defined here by throwing PlatformError through one shared helper, so a call
 * fails with the service's name in the message and no made-up result.
 */
#include "platform/posix/hand_over_services.h"

#include "platform/window.h"

namespace assistant::platform::posix {
namespace {

// Being [[noreturn]] lets the overrides with a result end without a return statement, so this must
// throw on every path; "the locale" gives "the locale is the whole program's".
[[noreturn]] void wholeProgramOnly(const char* what) {
    throw PlatformError(std::string(what) + " is the whole program's");
}

}  // namespace

std::string HandOverServices::formatShortDate(const LocalTime&) { wholeProgramOnly("the short date"); }

std::string HandOverServices::formatLongTime(const LocalTime&) { wholeProgramOnly("the long time"); }

std::optional<SettingValue> HandOverServices::querySetting(const std::string&, const std::string&) {
    wholeProgramOnly("the settings store");
}

bool HandOverServices::storeSetting(const std::string&, const std::string&, const SettingValue&) {
    wholeProgramOnly("the settings store");
}

std::intptr_t HandOverServices::displayHelp(const std::string&) { wholeProgramOnly("the help viewer"); }

void HandOverServices::closeAllHelp() { wholeProgramOnly("the help viewer"); }

std::uint32_t HandOverServices::threadLocale() { wholeProgramOnly("the locale"); }

// Refusal arrives as an exception, never as false.
bool HandOverServices::startProgram(const std::string&, const std::vector<std::string>&, bool) {
    wholeProgramOnly("starting a program");
}

}  // namespace assistant::platform::posix
