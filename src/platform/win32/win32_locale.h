// The user's locale on Win32: the thread locale, a locale's default ANSI code
// page, and the regional short date and long time formats (given in UTF-8).
#pragma once

#include "platform/clock.h"

#include <cstdint>
#include <string>

namespace assistant::platform::win32 {

std::uint32_t threadLocale();
std::string defaultAnsiCodePageText(std::uint32_t locale);
std::string formatShortDate(const LocalTime& time);
std::string formatLongTime(const LocalTime& time);

}  // namespace assistant::platform::win32
