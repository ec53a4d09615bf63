/*
 * Converts local calendar time to seconds counted from 0001-01-01 00:00:00 and back, both ways
 * through years that begin on 1 March and eras of 400 years.
 */
#include "platform/clock.h"

namespace assistant::platform {
namespace {

// Days from 0001-01-01 to the given civil date (Howard Hinnant's algorithm, shifted).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count to the year before, which puts the leap day last in its year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 306 days lie between 0000-03-01 and 0001-01-01, so the latter gives 306 - 306 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 306;
}

}  // namespace

std::int64_t toSerialSeconds(const LocalTime& t) {
    const std::int64_t days = daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    return ((days * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
}

LocalTime fromSerialSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates towards zero: -1 second gives day 0 and rest -1, corrected to day -1 and
    // 86399, the last second of the day before.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 306;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    LocalTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

}  // namespace assistant::platform
