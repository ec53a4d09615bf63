#include "platform/qt/qt_timer.h"

namespace assistant::platform::qt {

QtTimer::QtTimer(int periodMs, std::function<void()> onTick) : timer_(std::make_unique<QTimer>().release()) {
    timer_->setInterval(periodMs);
    timer_->setTimerType(Qt::PreciseTimer);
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
