#include "platform/qt/qt_timer.h"

#include <utility>

namespace assistant::platform::qt {
namespace {

constexpr qint64 kFreshPeriodMs = 1;

}  // namespace

QtTimer::QtTimer(int periodMs, std::function<void()> onTick)
    : timer_(std::make_unique<QTimer>().release()), state_(std::make_shared<State>()) {
    state_->timer = timer_.get();
    timer_->setInterval(periodMs);
    // Coarse, as a Windows timer is: a tick comes within 5 % of its period, so
    // that the event loop wakes for it with its other timers. A precise timer
    // cost the resident a fifth more CPU at rest.
    timer_->setTimerType(Qt::CoarseTimer);
    // The handler lives in the connection, which outlives this object until the
    // QTimer itself goes.
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [state = state_, tick = std::move(onTick)] {
        if (state->paused) return;
        state->sinceTick.start();
        state->inTick = true;
        tick();
        state->inTick = false;
        // Switched off by its own tick and not on again: off now.
        if (state->paused) {
            state->paused = false;
            state->timer->stop();
        }
    });
}

QtTimer::~QtTimer() {
    state_->paused = false;
    timer_->stop();
}

void QtTimer::setEnabled(bool enabled) {
    const bool paused = std::exchange(state_->paused, false);
    if (enabled) {
        if (paused && state_->sinceTick.elapsed() < kFreshPeriodMs) return;
        timer_->start();
    } else if (state_->inTick && timer_->isActive()) {
        state_->paused = true;
    } else {
        timer_->stop();
    }
}

bool QtTimer::enabled() const { return timer_->isActive() && !state_->paused; }

}  // namespace assistant::platform::qt
