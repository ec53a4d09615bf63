/*
 * Chooses a timer's tick source by the event dispatcher of the calling thread.
 */
#include "platform/qt/tick_source.h"

#include <QAbstractEventDispatcher>

namespace assistant::platform::qt {

std::unique_ptr<TickSource> makeTickSource(int periodMs, std::function<void()> onTick) {
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // With no dispatcher yet, the choice falls to the QTimer.
    if (dispatcher && dispatcher->inherits("QEventDispatcherGlib")) return makeGlibTicks(periodMs, std::move(onTick));
    return makeQTimerTicks(periodMs, std::move(onTick));
}

}  // namespace assistant::platform::qt
