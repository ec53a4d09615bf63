// A timer of the window platform on QTimer: ticks arrive through the Qt event
// loop, so only while the window thread processes pending events.
#pragma once

#include "platform/qt/qt_delete_later.h"
#include "platform/window_platform.h"

#include <QTimer>

#include <functional>
#include <memory>

namespace assistant::platform::qt {

class QtTimer : public Timer {
public:
    QtTimer(int periodMs, std::function<void()> onTick);
    ~QtTimer() override;

    // Switching on starts a fresh period, also when the timer was on already.
    void setEnabled(bool enabled) override;
    bool enabled() const override;

private:
    // A tick's handler may destroy its own timer.
    std::unique_ptr<QTimer, DeleteLater> timer_;
};

}  // namespace assistant::platform::qt
