/*
 * Turns X events into a list of timed entries that waiting callers search. The constructor claims
 * the root window and sets up damage reports, then starts a thread that reads the events, answers
 * map and configure requests, and adds to seen_ under mutex_. The wait methods and paintsBetween
 * run on the caller's thread and look only at that list, picking out a measurement by the times
 * passed in. An entry doesn't say which window it came from, so the answers hold for the screen as
 * a whole.
 */
#include "x_screen.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace bench {

XScreen::XScreen() : server_(std::make_unique<assistant::testkit::Xvfb>(1280, 1024)), display_(server_->display()) {
    connection_ = xcb_connect(display_.c_str(), nullptr);
    if (xcb_connection_has_error(connection_)) throw std::runtime_error("cannot connect to " + display_);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // X lets only one client at a time select substructure redirect on a window, so the checked
    // request fails where a window manager already runs. Substructure notify brings the unmap and
    // destroy events.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* error =
        xcb_request_check(connection_, xcb_change_window_attributes_checked(connection_, root, XCB_CW_EVENT_MASK, &mask));
    if (error) {
        free(error);
        throw std::runtime_error("another client manages " + display_);
    }
    // DAMAGE expects a client to agree on a version before it makes other requests of the
    // extension.
    xcb_damage_query_version_reply_t* damage =
        xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr);
    if (!damage) throw std::runtime_error("no DAMAGE extension on " + display_);
    free(damage);
    // The server assigns an extension's event codes at run time, so the code is its first event
    // plus the notice's offset.
    damageNotify_ = xcb_get_extension_data(connection_, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY;
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    watcher_ = std::thread([this] { watch(); });
}

XScreen::~XScreen() {
    [[maybe_unused]] const ssize_t written = ::write(stopPipe_[1], "x", 1);
    // The thread must have ended before the connection it reads is freed.
    watcher_.join();
    xcb_disconnect(connection_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

void XScreen::watch() {
    std::set<xcb_window_t> awaitingExpose;
    // Each window mapped has its damage followed: every paint after the last one
    // seen is reported, until the window is destroyed.
    std::map<xcb_window_t, xcb_damage_damage_t> damages;
    pollfd polled[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    for (;;) {
        // Events may already lie in xcb's own queue, where poll on the socket can't see them, so
        // the queue is emptied before the thread sleeps.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const auto record = [&](Kind kind) {
                std::lock_guard lock(mutex_);
                seen_.push_back({kind, Clock::now()});
                changed_.notify_all();
            };
            // The top bit only marks an event sent by another client, so it is masked off before
            // the type is compared.
            switch (event->response_type & 0x7f) {
            case XCB_MAP_REQUEST: {
                const xcb_window_t window = reinterpret_cast<xcb_map_request_event_t*>(event)->window;
                // Exposure is selected before the map request goes out; the other way round, the
                // first expose could be missed.
                const uint32_t mask = XCB_EVENT_MASK_EXPOSURE;
                xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
                xcb_map_window(connection_, window);
                awaitingExpose.insert(window);
                // A window mapped again keeps its damage object, since a second one would report
                // its paints twice.
                if (!damages.contains(window)) {
                    damages[window] = xcb_generate_id(connection_);
                    xcb_damage_create(connection_, damages[window], window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                }
                break;
            }
            case XCB_CONFIGURE_REQUEST: {
                const auto* request = reinterpret_cast<xcb_configure_request_event_t*>(event);
                // The values must be packed in the order of the mask bits, lowest first: with only
                // width and height asked for, values[0] is the width and values[1] the height.
                uint32_t values[7];
                int count = 0;
                const uint16_t mask = request->value_mask;
                if (mask & XCB_CONFIG_WINDOW_X) values[count++] = static_cast<uint32_t>(request->x);
                if (mask & XCB_CONFIG_WINDOW_Y) values[count++] = static_cast<uint32_t>(request->y);
                if (mask & XCB_CONFIG_WINDOW_WIDTH) values[count++] = request->width;
                if (mask & XCB_CONFIG_WINDOW_HEIGHT) values[count++] = request->height;
                if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values[count++] = request->border_width;
                if (mask & XCB_CONFIG_WINDOW_SIBLING) values[count++] = request->sibling;
                if (mask & XCB_CONFIG_WINDOW_STACK_MODE) values[count++] = request->stack_mode;
                xcb_configure_window(connection_, request->window, mask, values);
                break;
            }
            case XCB_EXPOSE: {
                const xcb_window_t window = reinterpret_cast<xcb_expose_event_t*>(event)->window;
                // One map can bring several exposes. The erase succeeds only for the first, so a
                // map gives at most one Drawn entry.
                if (awaitingExpose.erase(window)) record(Kind::Drawn);
                break;
            }
            // X unmaps a mapped window before destroying it, so this case records a destroyed
            // window's going too.
            case XCB_UNMAP_NOTIFY:
                awaitingExpose.erase(reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window);
                record(Kind::Gone);
                break;
            case XCB_DESTROY_NOTIFY:
                // Window ids can be reused, and an entry left here would keep a new window with
                // the same id from getting a damage object.
                damages.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
                break;
            default:
                if ((event->response_type & 0x7f) == damageNotify_) {
                    record(Kind::Painted);
                    // Emptied, so that the next paint is reported again.
                    xcb_damage_subtract(connection_, reinterpret_cast<xcb_damage_notify_event_t*>(event)->damage,
                                        XCB_NONE, XCB_NONE);
                }
                break;
            }
            free(event);
        }
        // The requests made above may still sit in xcb's output buffer; unsent, they would leave a
        // program waiting for its window while this thread sleeps.
        xcb_flush(connection_);
        if (xcb_connection_has_error(connection_)) return;
        if (::poll(polled, 2, -1) < 0 || (polled[1].revents & POLLIN)) return;
    }
}

std::optional<Clock::time_point> XScreen::waitFor(Kind kind, Clock::time_point since, int timeoutMs) {
    std::unique_lock lock(mutex_);
    std::optional<Clock::time_point> found;
    // The condition is tested before any waiting, so an entry already in the list is returned at
    // once. On timeout `found` stays empty.
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        const auto hit = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.kind == kind && s.at > since; });
        if (hit != seen_.end()) found = hit->at;
        return found.has_value();
    });
    return found;
}

std::optional<Clock::time_point> XScreen::waitDrawn(Clock::time_point since, int timeoutMs) {
    return waitFor(Kind::Drawn, since, timeoutMs);
}

std::optional<Clock::time_point> XScreen::waitLastPaint(Clock::time_point since, int timeoutMs) {
    // waitDrawn takes and releases mutex_ itself, so it must run before the lock below.
    const std::optional<Clock::time_point> drawn = waitDrawn(since, timeoutMs);
    if (!drawn) return std::nullopt;
    std::unique_lock lock(mutex_);
    Clock::time_point last = *drawn;
    // Each new paint moves the end of the quiet time: drawn at 100 ms and painted at 300 ms, the
    // wait ends at 550 ms and returns 300. timeoutMs limits only the wait for the first expose.
    for (;;) {
        for (const Seen& s : seen_)
            if (s.kind == Kind::Painted && s.at > last) last = s.at;
        if (Clock::now() >= last + kQuietAfterPaint) return last;
        changed_.wait_until(lock, last + kQuietAfterPaint);
    }
}

// A paint exactly at `since` is left out and one at `until` is counted, so adjoining spans count
// no paint twice.
int XScreen::paintsBetween(Clock::time_point since, Clock::time_point until) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(seen_.begin(), seen_.end(), [&](const Seen& s) {
        return s.kind == Kind::Painted && s.at > since && s.at <= until;
    }));
}

std::optional<Clock::time_point> XScreen::waitGone(Clock::time_point since, int timeoutMs) {
    return waitFor(Kind::Gone, since, timeoutMs);
}

}  // namespace bench
