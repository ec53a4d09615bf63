/*
 * Turns a broken-down local time into UTF-8 text by running the locale's own date or time pattern
 * through strftime_l.
 */
#include "platform/posix/regional_formats.h"

#include <ctime>

namespace assistant::platform::posix {

// codec_ needs the character set of locale_, so locale_ has to stay declared before it.
RegionalFormats::RegionalFormats() : locale_(LocaleCategory::Time), codec_(locale_.charset()) {}

std::string RegionalFormats::format(const LocalTime& time, nl_item item) const {
    if (!locale_.get()) return {};
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    fields.tm_year = time.year - 1900;
    fields.tm_mon = time.month - 1;
    fields.tm_mday = time.day;
    fields.tm_hour = time.hour;
    fields.tm_min = time.minute;
    fields.tm_sec = time.second;
    // Fills in the weekday and the day of the year that some formats name.
    std::tm named = fields;
    // timegm normalises the struct it is given, so it works on a copy and only the two derived
    // fields are taken over.
    if (::timegm(&named) != -1) {
        fields.tm_wday = named.tm_wday;
        fields.tm_yday = named.tm_yday;
    }
    char buffer[256];
    const std::size_t length = ::strftime_l(buffer, sizeof buffer, ::nl_langinfo_l(item, locale_.get()), &fields,
                                            locale_.get());
    return codec_.toUtf8(std::string(buffer, length));
}

}  // namespace assistant::platform::posix
