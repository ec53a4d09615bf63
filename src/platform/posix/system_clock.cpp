/*
 * Answers each clock call straight from the system and keeps nothing between calls.
 */
#include "platform/posix/system_clock.h"

#include <cerrno>
#include <chrono>
#include <ctime>

namespace assistant::platform::posix {

LocalTime SystemClock::localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    if (!::localtime_r(&now, &fields)) return {};
    // tm counts years from 1900 and months from 0.
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec};
}

std::int64_t SystemClock::monotonicMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void SystemClock::sleepMs(int milliseconds) {
    if (milliseconds <= 0) return;
    // 1500 ms becomes 1 s and 500,000,000 ns, as nanosleep refuses a nanosecond part of a whole
    // second or more.
    timespec remaining{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
    // A signal cuts the sleep short; the rest is slept all the same.
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

}  // namespace assistant::platform::posix
