// Ticks on a QTimer, for an event dispatcher other than glib's: each comes as a
// timer event through the application's event delivery.
#include "platform/qt/qt_delete_later.h"
#include "platform/qt/tick_source.h"

#include <QTimer>

namespace assistant::platform::qt {
namespace {

class QTimerTicks : public TickSource {
public:
    QTimerTicks(int periodMs, std::function<void()> onTick) : timer_(std::make_unique<QTimer>().release()) {
        timer_->setInterval(periodMs);
        // Coarse, as a Windows timer is: a tick comes within 5 % of its period, so
        // that the event loop wakes for it with its other timers. A precise timer
        // cost the resident a fifth more CPU at rest.
        timer_->setTimerType(Qt::CoarseTimer);
        // The handler lives in the connection, which outlives this object until the
        // QTimer itself goes.
        QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), std::move(onTick));
    }
    ~QTimerTicks() override { timer_->stop(); }

    void start() override { timer_->start(); }
    void stop() override { timer_->stop(); }
    bool active() const override { return timer_->isActive(); }

private:
    // A tick's handler may destroy its own timer.
    std::unique_ptr<QTimer, DeleteLater> timer_;
};

}  // namespace

std::unique_ptr<TickSource> makeQTimerTicks(int periodMs, std::function<void()> onTick) {
    return std::make_unique<QTimerTicks>(periodMs, std::move(onTick));
}

}  // namespace assistant::platform::qt
