// A private X server for the desktop rows, and a client on it that sees when a
// window reaches the screen: it takes the window manager's part (map and
// configure requests come to it, so no map goes unseen), maps each window
// itself and notes the first expose that follows.
#pragma once

#include "bench_support.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

struct xcb_connection_t;

namespace bench {

class XScreen {
public:
    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    const std::string& display() const { return display_; }
    // The first expose of a window mapped after `since`; nothing after timeoutMs.
    std::optional<Clock::time_point> waitDrawn(Clock::time_point since, int timeoutMs);
    // The first unmap or destruction of a window after `since`.
    std::optional<Clock::time_point> waitGone(Clock::time_point since, int timeoutMs);

private:
    enum class Kind { Drawn, Gone };
    struct Seen {
        Kind kind;
        Clock::time_point at;
    };
    void watch();
    std::optional<Clock::time_point> waitFor(Kind kind, Clock::time_point since, int timeoutMs);

    pid_t server_ = -1;
    std::string display_;
    xcb_connection_t* connection_ = nullptr;
    int stopPipe_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Seen> seen_;
    std::thread watcher_;
};

}  // namespace bench
