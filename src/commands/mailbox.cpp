#include "commands/mailbox.h"

#include "startup/activity_log.h"
#include "startup/attempt.h"
#include "startup/program_location.h"
#include "startup/resident_state.h"

#include <algorithm>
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

bool retryTimeOver(platform::SystemServices& sys, std::int64_t start) {
    return std::llabs(wallSeconds(sys) - start) > kRetrySeconds;
}

}  // namespace

std::string getMailboxPath(const ResidentState& state) { return getExeBaseName(state) + ".tmp"; }

std::optional<std::string> setNewCommand(ResidentState& state, std::string_view command) {
    platform::SystemServices& sys = state.sys;
    writeLog(state, "setNewCommand ( " + std::string(command) + " )");
    std::int64_t start = 0;
    attempt([&] { start = wallSeconds(sys); });
    // The take ends the batch at the first CR, and no match text can hold one:
    // a CR posted as it stands would cut off every command after it.
    std::string record = "|" + std::string(command);
    std::replace(record.begin(), record.end(), '\r', ' ');
    attempt([&] { record = sys.encodeText(record); });
    for (;;) {
        platform::MailboxPost post{false, getMailboxPath(state) + " could not be opened"};
        attempt([&] { post = sys.tryPostToMailbox(getMailboxPath(state), record); });
        if (post.posted) return std::nullopt;
        if (retryTimeOver(sys, start)) return post.failure;
        sys.clock().sleepMs(kRetryPauseMs);
    }
}

std::optional<std::string> takeMailboxBatch(ResidentState& state) {
    platform::SystemServices& sys = state.sys;
    std::int64_t start = 0;
    attempt([&] { start = wallSeconds(sys); });
    for (;;) {
        platform::MailboxTake take{platform::MailboxStatus::Busy, {}};
        attempt([&] { take = sys.tryTakeMailbox(getMailboxPath(state)); });
        if (take.status == platform::MailboxStatus::Missing) return std::nullopt;
        if (take.status == platform::MailboxStatus::Taken) {
            std::string batch = take.bytes;
            attempt([&] { batch = sys.decodeText(take.bytes); });
            writeLog(state, "getNewCommand ( " + batch + " )");
            return batch;
        }
        if (retryTimeOver(sys, start)) return std::nullopt;
        sys.clock().sleepMs(kRetryPauseMs);
    }
}

}  // namespace assistant
