// The real clock: local time from the system's time zone, a monotonic clock for
// timers and a plain sleep.
#pragma once

#include "platform/clock.h"

namespace assistant::platform::posix {

class SystemClock : public Clock {
public:
    LocalTime localNow() override;
    std::int64_t monotonicMs() override;
    void sleepMs(int milliseconds) override;
};

}  // namespace assistant::platform::posix
