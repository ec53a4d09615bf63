#include "platform/qt/qt_timer.h"

namespace assistant::platform::qt {

QtTimer::QtTimer(int periodMs, std::function<void()> onTick) : timer_(std::make_unique<QTimer>().release()) {
    timer_->setInterval(periodMs);
    // Coarse, as a Windows timer is: a tick comes within 5 % of its period, so
    // that the event loop wakes for it with its other timers. A precise timer
    // cost the resident a fifth more CPU at rest.
    timer_->setTimerType(Qt::CoarseTimer);
    // The handler lives in the connection, which outlives this object until the
    // QTimer itself goes.
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [tick = std::move(onTick)] { tick(); });
}

QtTimer::~QtTimer() { timer_->stop(); }

void QtTimer::setEnabled(bool enabled) {
    if (enabled)
        timer_->start();
    else
        timer_->stop();
}

bool QtTimer::enabled() const { return timer_->isActive(); }

}  // namespace assistant::platform::qt
