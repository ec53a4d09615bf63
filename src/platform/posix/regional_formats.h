// The user's regional formats for the log's time stamp: the date and time
// formats of the environment's LC_TIME locale, given in UTF-8.
#pragma once

#include "platform/clock.h"
#include "platform/posix/environment_locale.h"
#include "platform/posix/text_codec.h"

#include <langinfo.h>

#include <string>

namespace assistant::platform::posix {

class RegionalFormats {
public:
    RegionalFormats();

    std::string shortDate(const LocalTime& time) const { return format(time, D_FMT); }
    std::string longTime(const LocalTime& time) const { return format(time, T_FMT); }

private:
    std::string format(const LocalTime& time, nl_item item) const;

    EnvironmentLocale locale_;
    TextCodec codec_;
};

}  // namespace assistant::platform::posix
