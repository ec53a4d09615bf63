// A timer of the window platform: ticks arrive through the window thread's event
// loop, so only while it processes pending events (tick_source.h says on what).
#pragma once

#include "platform/qt/tick_source.h"
#include "platform/window_platform.h"

#include <QElapsedTimer>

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
    // within a coarse timer's slack, and stopping and starting a QTimer costs
    // the event loop at every tick.
    void setEnabled(bool enabled) override;
    bool enabled() const override;

private:
    // Shared with the tick's handler, which may destroy this object.
    struct State {
        TickSource* ticks = nullptr;
        bool inTick = false;
        bool paused = false;  // switched off by its own tick, the source still running
        QElapsedTimer sinceTick;
    };
    std::shared_ptr<State> state_;
    std::unique_ptr<TickSource> ticks_;
};

}  // namespace assistant::platform::qt
