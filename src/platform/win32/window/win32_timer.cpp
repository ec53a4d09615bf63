/*
 * Starts and stops a system timer for a callback, under an id registered with the platform for the
 * object's whole life.
 */
#include "platform/win32/window/win32_timer.h"

#include "platform/win32/window/win32_window_platform.h"

namespace assistant::platform::win32 {

// A period of 0 or less becomes the system's minimum, 10 ms.
Win32Timer::Win32Timer(Win32WindowPlatform& platform, HWND window, int periodMs, std::function<void()> onTick)
    : platform_(platform),
      window_(window),
      id_(platform.addTimer(this)),
      periodMs_(static_cast<UINT>(periodMs > 0 ? periodMs : USER_TIMER_MINIMUM)),
      onTick_(std::move(onTick)) {}

Win32Timer::~Win32Timer() {
    // Stopped first, while its id is still registered.
    setEnabled(false);
    platform_.removeTimer(id_);
}

void Win32Timer::setEnabled(bool enabled) {
    // SetTimer on a running timer starts a fresh period.
    if (enabled) {
        if (!::SetTimer(window_, id_, periodMs_, nullptr)) throw PlatformError("SetTimer failed");
    } else if (enabled_) {
        ::KillTimer(window_, id_);
    }
    // Keeps its old value when SetTimer fails.
    enabled_ = enabled;
}

}  // namespace assistant::platform::win32
