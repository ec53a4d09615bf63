// What every window backend needs to feed a user's input back to the core: the
// rule that makes a Click, and a guard that keeps the logic's failures out of
// the platform's own event delivery, which is not exception safe.
#pragma once

#include <exception>

namespace assistant::platform {

// Press and release over the same control make a Click; the release that ends a
// double-click makes none.
class ClickTracker {
public:
    void press() { pressed_ = true; }
    void doubleClick() { pressed_ = false; }
    bool release(bool inside) {
        const bool click = pressed_ && inside;
        pressed_ = false;
        return click;
    }

private:
    bool pressed_ = false;
};

template <typename Step>
void guarded(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace assistant::platform
