/*
 * Measures how long a posted mailbox lies before it is taken, going by inotify events alone. A
 * thread started by the constructor turns each event on a mailbox name into a timed entry in
 * seen_, and pollWaitMs searches that list under the same mutex for a post followed by a take.
 * Entries stay in the list, so the caller's `since` is what parts one measurement from the next.
 */
#include "mailbox_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <stdexcept>

namespace bench {

MailboxWatch::MailboxWatch(const fs::path& folder) {
    inotify_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (inotify_ < 0 || ::inotify_add_watch(inotify_, folder.c_str(), IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM) < 0)
        throw std::runtime_error("cannot watch " + folder.string());
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // Started last, because the thread uses both descriptors at once.
    watcher_ = std::thread([this] { watch(); });
}

MailboxWatch::~MailboxWatch() {
    // The byte ends the thread's endless poll, and the join keeps the descriptors open until it
    // has stopped using them.
    [[maybe_unused]] const ssize_t written = ::write(stopPipe_[1], "x", 1);
    watcher_.join();
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
    ::close(inotify_);
}

void MailboxWatch::watch() {
    pollfd polled[2] = {{inotify_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        if (::poll(polled, 2, -1) < 0 || (polled[1].revents & POLLIN)) return;
        // One time serves for the whole read, so a post and its take read together lie 0 ms apart.
        const Clock::time_point now = Clock::now();
        const ssize_t length = ::read(inotify_, buffer, sizeof buffer);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const std::string_view name = event->len == 0 ? std::string_view() : std::string_view(event->name);
            // The take moves the mailbox aside; the batch kept there and its count are no mailboxes.
            if (!name.ends_with(".tmp") || name.find("-batch") != name.npos || name.find("-ran") != name.npos) continue;
            std::lock_guard lock(mutex_);
            seen_.push_back({event->mask & (IN_DELETE | IN_MOVED_FROM) ? Kind::Taken : Kind::Posted, now});
            changed_.notify_all();
        }
    }
}

std::optional<double> MailboxWatch::pollWaitMs(Clock::time_point since, int timeoutMs) {
    std::unique_lock lock(mutex_);
    std::optional<double> wait;
    // The screen may tell of the window drawn before this watch has read the take.
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        std::optional<Clock::time_point> posted;
        for (const Seen& seen : seen_) {
            if (seen.at <= since) continue;
            // A later post replaces an earlier one: posts at 10 and 14 ms and a take at 60 ms give
            // 46 ms.
            if (seen.kind == Kind::Posted) {
                posted = seen.at;
            } else if (posted) {
                wait = std::chrono::duration<double, std::milli>(seen.at - *posted).count();
                return true;
            }
        }
        return false;
    });
    return wait;
}

}  // namespace bench
