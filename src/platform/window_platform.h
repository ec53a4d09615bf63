// The window platform: builds native windows from Window objects, measures text,
// runs timers and the event loop. One implementation per backend.
#pragma once

#include "platform/window.h"

#include <functional>
#include <memory>
#include <string_view>

namespace assistant::platform {

class WindowTrace;

// A timer owned by the logic; ticks arrive as events on the window thread, only
// while that thread processes pending events. Enabling starts a fresh period.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
};

class WindowPlatform {
public:
    explicit WindowPlatform(WindowTrace* trace) : trace_(trace) {}
    virtual ~WindowPlatform() = default;

    // Called by Window::load after the controls exist; the backend reads them.
    virtual std::unique_ptr<NativeWindow> createNative(Window& window) = 0;
    // The extent of text drawn on one line in the font, in twips.
    virtual SizeTwips measureText(const FontSpec& font, std::string_view text) = 0;
    virtual std::unique_ptr<Timer> createTimer(int periodMs, std::function<void()> onTick) = 0;
    // Lets pending window events (input, paints, due timer ticks) run once.
    virtual void doEvents() = 0;
    // Runs the event loop; the process ends from inside it.
    virtual void run() = 0;

    WindowTrace* trace() const { return trace_; }

private:
    WindowTrace* trace_;
};

}  // namespace assistant::platform
