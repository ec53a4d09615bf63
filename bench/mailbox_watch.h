// Sees, from outside, when a mailbox in a folder is posted to (the poster
// closes it written) and when it is taken (the taker moves or removes it), so that an
// event's time can be split at the poll's wait.
#pragma once

#include "bench_support.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace bench {

class MailboxWatch {
public:
    explicit MailboxWatch(const fs::path& folder);
    ~MailboxWatch();
    MailboxWatch(const MailboxWatch&) = delete;
    MailboxWatch& operator=(const MailboxWatch&) = delete;

    // The time the poll waited between the last post after `since` and the take
    // that followed it; nothing when neither was seen within timeoutMs.
    std::optional<double> pollWaitMs(Clock::time_point since, int timeoutMs);

private:
    enum class Kind { Posted, Taken };
    struct Seen {
        Kind kind;
        Clock::time_point at;
    };
    void watch();

    int inotify_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Seen> seen_;
    std::thread watcher_;
};

}  // namespace bench
