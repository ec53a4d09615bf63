// The locale on Linux as Windows names it: the locale identifier of the POSIX
// locale, and an identifier's default ANSI code page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace assistant::platform::posix {

inline constexpr std::uint32_t kFallbackLocale = 0x0409;  // English (United States)

// The identifier of the first non-empty of LC_ALL, LC_CTYPE and LANG.
std::uint32_t posixThreadLocale();
// "ja_JP.UTF-8" gives 0x0411; C, POSIX and names without an identifier give the fallback.
std::uint32_t lcidForPosixLocale(std::string_view name);

// What LOCALE_IDEFAULTANSICODEPAGE gives on Windows: "1252", "932", ..., "0" for
// a locale that has only Unicode, "" for an identifier that is not known.
std::string defaultAnsiCodePageText(std::uint32_t locale);

}  // namespace assistant::platform::posix
