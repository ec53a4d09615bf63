/*
 * Asks Win32 for the thread's locale, a locale's ANSI code page and the user's regional date and
 * time formats. Both formatters turn a LocalTime into a SYSTEMTIME and pass their call to one
 * helper, which supplies the buffer and converts the result to UTF-8.
 */
#include "platform/win32/win32_locale.h"

#include "platform/win32/ansi_text.h"

#include <windows.h>

namespace assistant::platform::win32 {
namespace {

// The weekday stays zero; GetDateFormatA works it out from the date.
SYSTEMTIME toSystemTime(const LocalTime& time) {
    SYSTEMTIME result{};
    result.wYear = static_cast<WORD>(time.year);
    result.wMonth = static_cast<WORD>(time.month);
    result.wDay = static_cast<WORD>(time.day);
    result.wHour = static_cast<WORD>(time.hour);
    result.wMinute = static_cast<WORD>(time.minute);
    result.wSecond = static_cast<WORD>(time.second);
    return result;
}

// The formats come in the ANSI code page; the buffer size counts the ending NUL.
template <typename Format>
std::string formatted(Format format) {
    char buffer[128];
    const int length = format(buffer, static_cast<int>(sizeof buffer));
    // The length counts the NUL: 31.12.2024 comes back as 11, and 10 characters are kept. Zero
    // means failure and gives an empty string.
    return length > 0 ? ansiToUtf8(std::string_view(buffer, static_cast<std::size_t>(length - 1))) : std::string();
}

}  // namespace

std::uint32_t threadLocale() { return ::GetThreadLocale(); }

std::string defaultAnsiCodePageText(std::uint32_t locale) {
    char buffer[16];
    const int length = ::GetLocaleInfoA(locale, LOCALE_IDEFAULTANSICODEPAGE, buffer, sizeof buffer);
    // The code page comes as decimal digits, such as 1252, again with the NUL counted.
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length - 1)) : std::string();
}

std::string formatShortDate(const LocalTime& time) {
    const SYSTEMTIME value = toSystemTime(time);
    return formatted([&](char* buffer, int size) {
        return ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &value, nullptr, buffer, size);
    });
}

std::string formatLongTime(const LocalTime& time) {
    const SYSTEMTIME value = toSystemTime(time);
    return formatted([&](char* buffer, int size) {
        return ::GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &value, nullptr, buffer, size);
    });
}

}  // namespace assistant::platform::win32
