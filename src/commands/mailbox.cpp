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

bool retryTimeOver(platform::SystemServices& sys, std::int64_t start) {
    return std::llabs(wallSeconds(sys) - start) > kRetrySeconds;
}

}  // namespace

std::string getMailboxPath(platform::SystemServices& sys) { return getExeBaseName(sys) + ".tmp"; }

void setNewCommand(platform::SystemServices& sys, std::string_view command) {
    writeLog(sys, "setNewCommand ( " + std::string(command) + " )");
    std::int64_t start = 0;
    attempt([&] { start = wallSeconds(sys); });
    std::string record;
    attempt([&] { record = sys.encodeText("|" + std::string(command)); });
    for (;;) {
        bool posted = false;
        attempt([&] { posted = sys.tryPostToMailbox(getMailboxPath(sys), record).posted; });
        if (posted || retryTimeOver(sys, start)) return;
        sys.clock().sleepMs(kRetryPauseMs);
    }
}

std::optional<std::string> takeMailboxBatch(platform::SystemServices& sys) {
    std::int64_t start = 0;
    attempt([&] { start = wallSeconds(sys); });
    for (;;) {
        platform::MailboxTake take{platform::MailboxStatus::Busy, {}};
        attempt([&] { take = sys.tryTakeMailbox(getMailboxPath(sys)); });
        if (take.status == platform::MailboxStatus::Missing) return std::nullopt;
        if (take.status == platform::MailboxStatus::Taken) {
            std::string batch = take.bytes;
            attempt([&] { batch = sys.decodeText(take.bytes); });
            writeLog(sys, "getNewCommand ( " + batch + " )");
            return batch;
        }
        if (retryTimeOver(sys, start)) return std::nullopt;
        sys.clock().sleepMs(kRetryPauseMs);
    }
}

}  // namespace assistant
