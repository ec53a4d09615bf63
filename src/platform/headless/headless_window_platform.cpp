/*
 * Runs windows and timers in memory, with time taken from the injected clock alone. Each timer and
 * native window refers to the platform and takes itself out of its lists when destroyed, so the
 * platform must outlive them all. doEvents runs queued input first and then due timers; runFor and
 * run alternate it with sleeps on the clock. Nothing is locked, so one thread must make all the
 * calls.
 */
#include "platform/headless/headless_window_platform.h"

#include <algorithm>
#include <cmath>

namespace assistant::platform::headless {

class HeadlessTimer : public Timer {
public:
    HeadlessTimer(HeadlessWindowPlatform& platform, int periodMs, std::function<void()> onTick)
        : platform_(platform), periodMs_(periodMs), onTick_(std::move(onTick)) {
        platform_.timers_.push_back(this);
    }
    ~HeadlessTimer() override { std::erase(platform_.timers_, this); }

    // Enabling starts a full period from now, even when the timer was already on, so a repeated
    // call puts the tick off.
    void setEnabled(bool enabled) override {
        enabled_ = enabled;
        if (enabled) due_ = platform_.clock_.monotonicMs() + periodMs_;
    }
    bool enabled() const override { return enabled_; }

    std::int64_t due() const { return due_; }
    void fire() {
        // Set before the callback, so that a doEvents inside it does not fire this timer again at
        // once. Counting from now drops missed periods: with a period of 1000, a tick due at 1000
        // but fired at 3500 is next due at 4500.
        due_ = platform_.clock_.monotonicMs() + periodMs_;
        onTick_();
    }

private:
    HeadlessWindowPlatform& platform_;
    int periodMs_;
    std::function<void()> onTick_;
    bool enabled_ = false;
    std::int64_t due_ = 0;
};

class HeadlessNativeWindow : public NativeWindow {
public:
    HeadlessNativeWindow(HeadlessWindowPlatform& platform, const Window& window)
        : platform_(platform), window_(window) {}
    ~HeadlessNativeWindow() override { unloaded(); }

    void unloaded() override {
        // The destructor comes here too, perhaps after an unload; erasing an absent entry does
        // nothing.
        std::erase(platform_.stack_, &window_);
        std::erase_if(platform_.centred_, [this](const auto& entry) { return entry.first == &window_; });
        focused_ = nullptr;
        alerts_ = 0;
    }
    void titleChanged() override {}
    void visibilityChanged() override {
        if (window_.isVisible()) bringToFront();
    }
    void controlChanged(const Control&, Property) override {}
    void centre() override {
        for (auto& entry : platform_.centred_)
            if (entry.first == &window_) {
                ++entry.second;
                return;
            }
        platform_.centred_.emplace_back(&window_, 1);
    }
    void bringToFront() override {
        std::erase(platform_.stack_, &window_);
        platform_.stack_.insert(platform_.stack_.begin(), &window_);
    }
    void focus(const Control& control) override { focused_ = &control; }
    const Control* focused() const { return focused_; }
    void announceAlert(bool refill) override {
        ++alerts_;
        refills_ += refill;
    }
    int alerts() const { return alerts_; }
    int refills() const { return refills_; }

private:
    HeadlessWindowPlatform& platform_;
    const Window& window_;
    const Control* focused_ = nullptr;
    int alerts_ = 0;
    int refills_ = 0;
};

HeadlessWindowPlatform::HeadlessWindowPlatform(Clock& clock, WindowTrace* trace)
    : WindowPlatform(trace), clock_(clock) {}

HeadlessWindowPlatform::~HeadlessWindowPlatform() = default;

std::unique_ptr<NativeWindow> HeadlessWindowPlatform::createNative(Window& window) {
    return std::make_unique<HeadlessNativeWindow>(*this, window);
}

SizeTwips HeadlessWindowPlatform::measureText(const FontSpec& font, std::string_view text) {
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx). A point is 20 twips, so
    // half an em is 10 per point: "né" at 8.4 points is 3 bytes but 2 characters, 168 twips wide
    // and 202 high.
    const auto characters =
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return {static_cast<float>(characters) * font.size * 10.0f, std::round(font.size * 24.0f)};
}

std::unique_ptr<Timer> HeadlessWindowPlatform::createTimer(int periodMs, std::function<void()> onTick) {
    return std::make_unique<HeadlessTimer>(*this, periodMs, std::move(onTick));
}

void HeadlessWindowPlatform::post(std::function<void()> event) { queue_.push_back(std::move(event)); }

void HeadlessWindowPlatform::fireDueTimers() {
    // A tick may create or destroy timers, so the loop walks a copy and looks each pointer up in
    // the live list before using it; a new timer waits for the next call.
    const std::vector<HeadlessTimer*> snapshot = timers_;
    for (HeadlessTimer* timer : snapshot) {
        if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) continue;
        if (timer->enabled() && timer->due() <= clock_.monotonicMs()) timer->fire();
    }
}

void HeadlessWindowPlatform::doEvents() {
    // The count is taken at the start, so an event that keeps posting others cannot hold the loop
    // forever. The empty check covers an event that calls doEvents itself and drains the queue.
    for (std::size_t pending = queue_.size(); pending > 0 && !queue_.empty(); --pending) {
        auto event = std::move(queue_.front());
        queue_.pop_front();
        event();
    }
    fireDueTimers();
}

std::int64_t HeadlessWindowPlatform::nextDue() const {
    std::int64_t next = -1;
    for (const HeadlessTimer* timer : timers_)
        if (timer->enabled() && (next < 0 || timer->due() < next)) next = timer->due();
    return next;
}

void HeadlessWindowPlatform::runFor(int milliseconds) {
    const std::int64_t end = clock_.monotonicMs() + milliseconds;
    doEvents();
    for (;;) {
        const std::int64_t next = nextDue();
        const std::int64_t now = clock_.monotonicMs();
        // A timer due exactly at the end still fires. With one timer of period 400 just started,
        // runFor(1000) stops at 400 and 800, then sleeps the last 200.
        if (next < 0 || next > end) {
            if (end > now) clock_.sleepMs(static_cast<int>(end - now));
            doEvents();
            return;
        }
        if (next > now) clock_.sleepMs(static_cast<int>(next - now));
        doEvents();
    }
}

void HeadlessWindowPlatform::run() {
    for (;;) {
        if (idleHook_) idleHook_();
        doEvents();
        const std::int64_t next = nextDue();
        const std::int64_t now = clock_.monotonicMs();
        // At most 50 ms, so that the idle hook is polled even when no timer is near; an overdue
        // timer gives 0.
        const std::int64_t wait = next < 0 ? 50 : std::clamp<std::int64_t>(next - now, 0, 50);
        if (queue_.empty() && wait > 0) clock_.sleepMs(static_cast<int>(wait));
    }
}

std::vector<const Window*> HeadlessWindowPlatform::stackingOrder() const { return stack_; }

const Control* HeadlessWindowPlatform::focusedControl(const Window& window) {
    // Every native side of a loaded window is this platform's own.
    const auto* native = static_cast<const HeadlessNativeWindow*>(window.native());
    return window.isLoaded() && native ? native->focused() : nullptr;
}

int HeadlessWindowPlatform::alertsAnnounced(const Window& window) {
    const auto* native = static_cast<const HeadlessNativeWindow*>(window.native());
    return window.isLoaded() && native ? native->alerts() : 0;
}

int HeadlessWindowPlatform::refillsAnnounced(const Window& window) {
    const auto* native = static_cast<const HeadlessNativeWindow*>(window.native());
    return window.isLoaded() && native ? native->refills() : 0;
}

int HeadlessWindowPlatform::centredCount(const Window& window) const {
    for (const auto& entry : centred_)
        if (entry.first == &window) return entry.second;
    return 0;
}

}  // namespace assistant::platform::headless
