// A private X server for the desktop rows (testkit's, on a display of
// ASSISTANT_DISPLAYS), and a client on it that sees when a
// window reaches the screen: it takes the window manager's part (map and
// configure requests come to it, so no map goes unseen), maps each window
// itself and notes the first expose that follows, and every paint after it.
#pragma once

#include "bench_support.h"
#include "testkit/xvfb.h"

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
    // The last paint once a window mapped after `since` was drawn: the screen
    // stayed unpainted for kQuietAfterPaint after it.
    std::optional<Clock::time_point> waitLastPaint(Clock::time_point since, int timeoutMs);
    // How many paints the screen saw after `since` up to `until`.
    int paintsBetween(Clock::time_point since, Clock::time_point until);
    // The first unmap or destruction of a window after `since`.
    std::optional<Clock::time_point> waitGone(Clock::time_point since, int timeoutMs);

    static constexpr auto kQuietAfterPaint = std::chrono::milliseconds(250);

private:
    enum class Kind { Drawn, Painted, Gone };
    struct Seen {
        Kind kind;
        Clock::time_point at;
    };
    void watch();
    std::optional<Clock::time_point> waitFor(Kind kind, Clock::time_point since, int timeoutMs);

    std::unique_ptr<assistant::testkit::Xvfb> server_;
    std::string display_;
    xcb_connection_t* connection_ = nullptr;
    int damageNotify_ = -1;  // the event code of the DAMAGE extension's notice
    int stopPipe_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Seen> seen_;
    std::thread watcher_;
};

}  // namespace bench
