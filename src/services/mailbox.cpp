#include "services/mailbox.h"

#include "base/activity_log.h"
#include "base/attempt.h"
#include "base/program_location.h"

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

// The batch while it runs, and a note for each of its commands that has begun:
// "#", the log's size before the command's line (nothing while the log is off), a line end.
const std::string& keptBatchPath(const ProgramLocation& location) { return location.mailbox.keptBatch; }
const std::string& ranCountPath(const ProgramLocation& location) { return location.mailbox.ranCount; }

// Up to the first line end, which no post writes; decoded as every text file is.
std::string batchText(platform::SystemServices& sys, std::string bytes) {
    if (const std::size_t lineEnd = bytes.find('\r'); lineEnd != std::string::npos) bytes.resize(lineEnd);
    // Handed over, not copied; a decode that fails leaves the bytes as they came.
    attempt([&] { bytes = sys.decodeText(std::move(bytes)); });
    return bytes;
}

// Open for the whole batch: a note is then one write.
std::unique_ptr<platform::AppendFile> openRanCount(const Program& program) {
    std::unique_ptr<platform::AppendFile> ran;
    attempt([&] { ran = program.sys.openMailboxFile(ranCountPath(program.location)); });
    return ran;
}

}  // namespace

const std::string& getMailboxPath(const ProgramLocation& location) { return location.mailbox.posted; }

std::optional<std::string> setNewCommand(const Program& program, std::string_view command) {
    platform::SystemServices& sys = program.sys;
    writeLog(program, {"setNewCommand ( ", command, " )"});
    RetryTime retry(sys);
    // The take ends the batch at the first CR, and no match text can hold one:
    // a CR posted as it stands would cut off every command after it.
    std::string record = "|" + std::string(command);
    std::replace(record.begin(), record.end(), '\r', ' ');
    attempt([&] { record = sys.encodeText(record); });
    for (;;) {
        const std::string& path = getMailboxPath(program.location);
        platform::MailboxPost post{false, {}};
        if (!attempt([&] { post = sys.tryPostToMailbox(path, record); })) post.failure = path + " could not be opened";
        if (post.posted) return std::nullopt;
        if (retry.over()) return post.failure;
        sys.clock().sleepMs(kRetryPauseMs);
    }
}

bool mailboxWaits(const Program& program) {
    bool waits = false;
    // Read with the take's refusals: a file that no take would take waits for no one.
    attempt([&] { waits = program.sys.readMailboxFile(getMailboxPath(program.location)).has_value(); });
    return waits;
}

std::optional<TakenBatch> takeMailboxBatch(const Program& program) {
    platform::SystemServices& sys = program.sys;
    RetryTime retry(sys);
    for (;;) {
        platform::MailboxTake take{platform::MailboxStatus::Busy, {}};
        attempt([&] { take = sys.tryTakeMailbox(getMailboxPath(program.location), keptBatchPath(program.location)); });
        if (take.status == platform::MailboxStatus::Missing) return std::nullopt;
        if (take.status == platform::MailboxStatus::Taken) {
            TakenBatch batch;
            batch.text = batchText(sys, std::move(take.bytes));
            batch.kept = take.kept;
            // A count that an earlier batch could not remove must not pass for this one's.
            if (batch.kept) {
                attempt([&] { sys.removeMailboxFile(ranCountPath(program.location)); });
                batch.ran = openRanCount(program);
            }
            writeLog(program, {"getNewCommand ( ", batch.text, " )"});
            return batch;
        }
        if (retry.over()) return std::nullopt;
        sys.clock().sleepMs(kRetryPauseMs);
    }
}

std::optional<TakenBatch> takeLeftBatch(const Program& program) {
    platform::SystemServices& sys = program.sys;
    std::optional<std::string> bytes;
    std::optional<std::string> ran;
    attempt([&] { bytes = sys.readMailboxFile(keptBatchPath(program.location)); });
    if (!bytes) {
        attempt([&] { sys.removeMailboxFile(ranCountPath(program.location)); });
        return std::nullopt;
    }
    attempt([&] { ran = sys.readMailboxFile(ranCountPath(program.location)); });
    std::string text = batchText(sys, std::move(*bytes));
    // Whole notes only: one cut short by the end of the process was not made.
    const std::string notes = ran ? ran->substr(0, ran->rfind('\n') + 1) : std::string();
    const std::size_t begun = static_cast<std::size_t>(std::count(notes.begin(), notes.end(), '\n'));
    // The rest begins at the bar of the last command begun, which is run again.
    std::size_t next = text.find('|');
    for (std::size_t done = begun > 0 ? begun - 1 : 0; done > 0 && next != std::string::npos; --done)
        next = text.find('|', next + 1);
    text.erase(0, next == std::string::npos ? text.size() : next);
    TakenBatch batch;
    batch.text = std::move(text);
    batch.kept = true;
    batch.ran = openRanCount(program);
    batch.firstBegun = begun > 0 && !batch.text.empty();
    if (batch.firstBegun) {
        const std::string last = notes.substr(notes.rfind('#', notes.size() - 1) + 1);
        if (last.size() > 1) batch.firstLoggedAfter = std::strtoull(last.c_str(), nullptr, 10);
    }
    writeLog(program, {"getNewCommand ( ", batch.text, " )"});
    return batch;
}

void noteCommandBegins(const Program& program, const TakenBatch& batch) {
    if (!batch.ran) return;
    const std::optional<std::uint64_t> size = logSize(program);
    attempt([&] { batch.ran->append("#" + (size ? std::to_string(*size) : std::string()) + "\n"); });
}

void finishBatch(const Program& program, TakenBatch& batch) {
    if (!batch.kept) return;
    bool removed = false;
    attempt([&] { removed = program.sys.removeMailboxFile(keptBatchPath(program.location)); });
    // A batch that stays runs nothing more when it is taken up again: a note
    // past its last command says that it has run whole.
    if (!removed) noteCommandBegins(program, batch);
    batch.ran.reset();
    if (removed) attempt([&] { program.sys.removeMailboxFile(ranCountPath(program.location)); });
}

}  // namespace assistant
