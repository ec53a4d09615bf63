// An in-memory window platform: deterministic text metrics, a queue of input
// events, timers on an injectable clock and a record of the stacking order.
// The unit tests and the headless build run the whole system on it.
#pragma once

#include "platform/clock.h"
#include "platform/window_platform.h"

#include <deque>
#include <functional>
#include <vector>

namespace assistant::platform::headless {

class HeadlessTimer;

class HeadlessWindowPlatform : public WindowPlatform {
public:
    HeadlessWindowPlatform(Clock& clock, WindowTrace* trace);
    ~HeadlessWindowPlatform() override;

    std::unique_ptr<NativeWindow> createNative(Window& window) override;
    // Each character is half an em wide, a line 1.2 em high.
    SizeTwips measureText(const FontSpec& font, std::string_view text) override;
    std::unique_ptr<Timer> createTimer(int periodMs, std::function<void()> onTick) override;
    void doEvents() override;
    void run() override;

    // Input as a user would give it; it runs at the next doEvents.
    void post(std::function<void()> event);
    // Runs events and timers while the clock moves on by the given time.
    void runFor(int milliseconds);
    // Called once per turn of run(), for input from outside the process.
    void setIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }

    // Loaded windows, front first; how often each was centred since its load.
    std::vector<const Window*> stackingOrder() const;
    int centredCount(const Window& window) const;
    // The control that the core last gave the focus; null before any.
    static const Control* focusedControl(const Window& window);
    // How often screen readers were told of the window as of an alert since it was loaded.
    static int alertsAnnounced(const Window& window);
    // How many of those were for another condition filling it on screen.
    static int refillsAnnounced(const Window& window);

private:
    friend class HeadlessTimer;
    friend class HeadlessNativeWindow;
    void fireDueTimers();
    std::int64_t nextDue() const;  // -1 when no timer is on

    Clock& clock_;
    std::deque<std::function<void()>> queue_;
    std::vector<HeadlessTimer*> timers_;
    std::vector<const Window*> stack_;
    std::vector<std::pair<const Window*, int>> centred_;
    std::function<void()> idleHook_;
};

}  // namespace assistant::platform::headless
