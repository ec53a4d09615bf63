// What a QtTimer runs on: a repeating tick of a fixed period, delivered by the
// window thread's event loop. A tick's handler may destroy the source's owner.
#pragma once

#include <functional>
#include <memory>

namespace assistant::platform::qt {

class TickSource {
public:
    virtual ~TickSource() = default;
    // Starts a fresh period, also when running already.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;
};

// On glib's main loop when Qt's event dispatcher iterates it, on a QTimer otherwise.
std::unique_ptr<TickSource> makeTickSource(int periodMs, std::function<void()> onTick);

std::unique_ptr<TickSource> makeGlibTicks(int periodMs, std::function<void()> onTick);
std::unique_ptr<TickSource> makeQTimerTicks(int periodMs, std::function<void()> onTick);

}  // namespace assistant::platform::qt
