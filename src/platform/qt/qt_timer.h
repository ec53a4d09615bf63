// A timer of the window platform on QTimer: ticks arrive through the Qt event
// loop, so only while the window thread processes pending events.
#pragma once

#include "platform/qt/qt_delete_later.h"
#include "platform/window_platform.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>

namespace assistant::platform::qt {

class QtTimer : public Timer {
public:
    QtTimer(int periodMs, std::function<void()> onTick);
    ~QtTimer() override;

    // Switching on starts a fresh period, also when the timer was on already.
    // A tick that switches its own timer off and on again within a millisecond
    // (an idle poll) leaves the period running: it is as fresh as a new one
    // within a coarse timer's slack, and stopping and starting a Qt timer costs
    // the event loop at every tick.
    void setEnabled(bool enabled) override;
    bool enabled() const override;

private:
    // Shared with the tick's handler, which may destroy this object.
    struct State {
        QTimer* timer = nullptr;
        bool inTick = false;
        bool paused = false;  // switched off by its own tick, the QTimer still running
        QElapsedTimer sinceTick;
    };
    // A tick's handler may destroy its own timer.
    std::unique_ptr<QTimer, DeleteLater> timer_;
    std::shared_ptr<State> state_;
};

}  // namespace assistant::platform::qt
