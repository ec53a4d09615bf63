#include "services/mailbox.h"

#include "base/activity_log.h"
#include "base/attempt.h"
#include "base/program_location.h"
#include "base/resident_state.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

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

std::string getMailboxPath(const ResidentState& state) { return getExeBaseName(state) + ".tmp"; }

std::optional<std::string> setNewCommand(ResidentState& state, std::string_view command) {
    platform::SystemServices& sys = state.sys;
    writeLog(state, {"setNewCommand ( ", command, " )"});
    RetryTime retry(sys);
    // The take ends the batch at the first CR, and no match text can hold one:
    // a CR posted as it stands would cut off every command after it.
    std::string record = "|" + std::string(command);
    std::replace(record.begin(), record.end(), '\r', ' ');
    attempt([&] { record = sys.encodeText(record); });
    for (;;) {
        const std::string path = getMailboxPath(state);
        platform::MailboxPost post{false, {}};
        if (!attempt([&] { post = sys.tryPostToMailbox(path, record); })) post.failure = path + " could not be opened";
        if (post.posted) return std::nullopt;
        if (retry.over()) return post.failure;
        sys.clock().sleepMs(kRetryPauseMs);
    }
}

std::optional<std::string> takeMailboxBatch(ResidentState& state) {
    platform::SystemServices& sys = state.sys;
    RetryTime retry(sys);
    for (;;) {
        platform::MailboxTake take{platform::MailboxStatus::Busy, {}};
        attempt([&] { take = sys.tryTakeMailbox(getMailboxPath(state)); });
        if (take.status == platform::MailboxStatus::Missing) return std::nullopt;
        if (take.status == platform::MailboxStatus::Taken) {
            std::string batch = std::move(take.bytes);
            attempt([&] { batch = sys.decodeText(std::move(batch)); });
            writeLog(state, {"getNewCommand ( ", batch, " )"});
            return batch;
        }
        if (retry.over()) return std::nullopt;
        sys.clock().sleepMs(kRetryPauseMs);
    }
}

}  // namespace assistant
