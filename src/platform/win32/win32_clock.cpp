/*
 * Answers the clock's calls straight from Win32, with no state of its own.
 */
#include "platform/win32/win32_clock.h"

#include <windows.h>

namespace assistant::platform::win32 {

LocalTime Win32Clock::localNow() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

// Counts from system start, so setting the wall clock does not move it.
std::int64_t Win32Clock::monotonicMs() { return static_cast<std::int64_t>(::GetTickCount64()); }

void Win32Clock::sleepMs(int milliseconds) {
    // A negative number cast to DWORD would sleep for weeks, or forever for -1.
    if (milliseconds > 0) ::Sleep(static_cast<DWORD>(milliseconds));
}

}  // namespace assistant::platform::win32
