// The activity log: written only while its file exists beside the executable.
#pragma once

#include "base/program_location.h"
#include "platform/system_services.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace assistant {

// Whether the log's file is there, and so logging on.
bool isLogging(const Program& program);

// True when the log file was found (and so the line written, or attempted).
bool writeLog(const Program& program, std::string_view text);
// The same for a text in parts, joined only when the log is on: a batch of any
// size costs nothing more while logging is off.
bool writeLog(const Program& program, std::initializer_list<std::string_view> parts);

// Where the next line would begin at the earliest (the log's size now); nothing
// while logging is off.
std::optional<std::uint64_t> logSize(const Program& program);
// Whether a line of this text (in parts, as writeLog takes it) stands in the log
// at or after `from`, a size that logSize gave.
bool loggedSince(const Program& program, std::uint64_t from, std::initializer_list<std::string_view> parts);

// The regional general date: short date and long time, the date alone at midnight.
std::string formatGeneralDate(platform::SystemServices& sys, const platform::LocalTime& time);

}  // namespace assistant
