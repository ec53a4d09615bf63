// A timer of the logic on SetTimer: its ticks arrive as WM_TIMER on the
// platform's message-only window, so only while the thread takes messages.
#pragma once

#include "platform/window_platform.h"

#include <windows.h>

#include <functional>

namespace assistant::platform::win32 {

class Win32WindowPlatform;

class Win32Timer : public Timer {
public:
    Win32Timer(Win32WindowPlatform& platform, HWND window, int periodMs, std::function<void()> onTick);
    ~Win32Timer() override;
    Win32Timer(const Win32Timer&) = delete;
    Win32Timer& operator=(const Win32Timer&) = delete;

    void setEnabled(bool enabled) override;
    bool enabled() const override { return enabled_; }
    void tick() { onTick_(); }

private:
    Win32WindowPlatform& platform_;
    HWND window_;
    UINT_PTR id_;
    UINT periodMs_;
    std::function<void()> onTick_;
    bool enabled_ = false;
};

}  // namespace assistant::platform::win32
