// The command mailbox: the one channel from later starts to the resident instance.
#pragma once

#include "base/program_location.h"
#include "platform/system_services.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace assistant {

// A batch taken to be run: its text from the first command still to run on
// (decoded, up to the file's first line end), and whether it waits on disk,
// kept until it has run, so that a resident that ends in the middle of it
// leaves the rest to the next one.
struct TakenBatch {
    std::string text;
    bool kept = false;
    std::unique_ptr<platform::AppendFile> ran;  // a note per command begun, while the batch is kept
    // Taken up again: its first command had begun in the resident that ended
    // (its windows went with it), and its log line, if written, stands after this.
    bool firstBegun = false;
    std::optional<std::uint64_t> firstLoggedAfter;
};

const std::string& getMailboxPath(const ProgramLocation& location);
// Appends "|" and the command; gives up after 2 to 3 seconds of trying, and then
// gives why (the last attempt's failure), for the start that has no other way on.
std::optional<std::string> setNewCommand(const Program& program, std::string_view command);
// Whether anything waits in the mailbox that a take would take.
bool mailboxWaits(const Program& program);
// Takes everything posted so far; nothing when no batch.
std::optional<TakenBatch> takeMailboxBatch(const Program& program);
// What a resident that ended in the middle of a batch left unrun; nothing when none.
std::optional<TakenBatch> takeLeftBatch(const Program& program);
// The next command of the batch begins (its log line, then its act): should the
// process end before the next note, the batch is taken up again at this command,
// whose line is then written only if it is not in the log yet.
void noteCommandBegins(const Program& program, const TakenBatch& batch);
// Every command of the batch has run: nothing of it stays on disk.
void finishBatch(const Program& program, TakenBatch& batch);

}  // namespace assistant
