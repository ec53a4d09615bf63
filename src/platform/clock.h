// Time as the system needs it: the local date and time to the second for the
// idle check, the log and the mailbox retries, and a monotonic clock for timers.
// Injectable, so that everything timed is tested by moving time, not by sleeping.
#pragma once

#include <cstdint>

namespace assistant::platform {

struct LocalTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// Seconds from 0001-01-01 in the proleptic Gregorian calendar, for differences.
std::int64_t toSerialSeconds(const LocalTime& time);
LocalTime fromSerialSeconds(std::int64_t seconds);

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime localNow() = 0;
    virtual std::int64_t monotonicMs() = 0;
    virtual void sleepMs(int milliseconds) = 0;
};

}  // namespace assistant::platform
