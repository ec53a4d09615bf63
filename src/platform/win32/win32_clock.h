// The local clock on Win32.
#pragma once

#include "platform/clock.h"

namespace assistant::platform::win32 {

class Win32Clock : public Clock {
public:
    LocalTime localNow() override;
    std::int64_t monotonicMs() override;
    void sleepMs(int milliseconds) override;
};

}  // namespace assistant::platform::win32
