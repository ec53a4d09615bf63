// One value line of the settings file, as regedit exports it: `"name"=data` or
// `@=data`, the data a quoted string, dword:, hex: or hex(type):.
#pragma once

#include "platform/system_services.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace assistant::platform::posix {

// Characters that would break a line of the file.
inline constexpr std::string_view kLineBreaking("\0\r\n", 3);

// Reads "..." from pos with the escapes \\ and \"; gives the position after the
// closing quote, npos when the text is no such string.
std::size_t parseQuoted(std::string_view line, std::size_t pos, std::string& out);

// nullopt when the data is none of the forms above.
std::optional<SettingValue> parseValueData(std::string_view data);

// The line (or lines, a long hex value continuing on indented ones), each ended by '\n'.
std::string formatValueLine(const std::string& name, const SettingValue& value);

}  // namespace assistant::platform::posix
