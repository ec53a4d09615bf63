#include "platform/qt/qt_timer.h"

#include <utility>

namespace assistant::platform::qt {
namespace {

constexpr qint64 kFreshPeriodMs = 1;

}  // namespace

QtTimer::QtTimer(int periodMs, std::function<void()> onTick) : state_(std::make_shared<State>()) {
    // The source keeps the handler until after a tick that destroys this object.
    ticks_ = makeTickSource(periodMs, [state = state_, tick = std::move(onTick)] {
        if (state->paused) return;
        state->sinceTick.start();
        state->inTick = true;
        tick();
        state->inTick = false;
        // Switched off by its own tick and not on again: off now.
        if (state->paused) {
            state->paused = false;
            state->ticks->stop();
        }
    });
    state_->ticks = ticks_.get();
}

QtTimer::~QtTimer() { state_->paused = false; }

void QtTimer::setEnabled(bool enabled) {
    const bool paused = std::exchange(state_->paused, false);
    if (enabled) {
        if (paused && state_->sinceTick.elapsed() < kFreshPeriodMs) return;
        ticks_->start();
    } else if (state_->inTick && ticks_->active()) {
        state_->paused = true;
    } else {
        ticks_->stop();
    }
}

bool QtTimer::enabled() const { return ticks_->active() && !state_->paused; }

}  // namespace assistant::platform::qt
