#include "commands/mailbox.h"

#include "startup/activity_log.h"
#include "startup/attempt.h"
#include "startup/program_location.h"

#include <cstdlib>

namespace assistant {
namespace {

// Both sides retry while the other holds the file, for 2 to 3 seconds of wall
// clock. The pause lets the holder run: a spin would starve it on one core.
constexpr int kRetryPauseMs = 5;
constexpr std::int64_t kRetrySeconds = 2;

std::int64_t wallSeconds(platform::SystemServices& sys) {
    return platform::toSerialSeconds(sys.clock().localNow());
}

// The retry time starts at the first attempt that fails: an attempt that
// succeeds at once, as nearly every post and every idle poll does, reads no clock.
class RetryTime {
public:
    explicit RetryTime(platform::SystemServices& sys) : sys_(sys) {}

    bool over() {
        std::int64_t now = 0;
        attempt([&] { now = wallSeconds(sys_); });
        if (!start_) start_ = now;
        return std::llabs(now - *start_) > kRetrySeconds;
    }

private:
    platform::SystemServices& sys_;
    std::optional<std::int64_t> start_;
};

}  // namespace

std::string getMailboxPath(platform::SystemServices& sys) { return getExeBaseName(sys) + ".tmp"; }

void setNewCommand(platform::SystemServices& sys, std::string_view command) {
    writeLog(sys, {"setNewCommand ( ", command, " )"});
    RetryTime retry(sys);
    std::string record;
    attempt([&] { record = sys.encodeText("|" + std::string(command)); });
    for (;;) {
        bool posted = false;
        attempt([&] { posted = sys.tryPostToMailbox(getMailboxPath(sys), record); });
        if (posted || retry.over()) return;
        sys.clock().sleepMs(kRetryPauseMs);
    }
}

std::optional<std::string> takeMailboxBatch(platform::SystemServices& sys) {
    RetryTime retry(sys);
    for (;;) {
        platform::MailboxTake take{platform::MailboxStatus::Busy, {}};
        attempt([&] { take = sys.tryTakeMailbox(getMailboxPath(sys)); });
        if (take.status == platform::MailboxStatus::Missing) return std::nullopt;
        if (take.status == platform::MailboxStatus::Taken) {
            std::string batch = std::move(take.bytes);
            attempt([&] { batch = sys.decodeText(batch); });
            writeLog(sys, {"getNewCommand ( ", batch, " )"});
            return batch;
        }
        if (retry.over()) return std::nullopt;
        sys.clock().sleepMs(kRetryPauseMs);
    }
}

}  // namespace assistant
