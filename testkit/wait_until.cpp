/*
 * Polls a condition, sleeping between looks; the condition is tested before the clock, so even a
 * timeout of zero gives it one look.
 */
#include "wait_until.h"

#include <thread>

namespace assistant::testkit {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds step) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

}  // namespace assistant::testkit
