#include "commands/command_interpreter.h"

#include "base/activity_log.h"
#include "base/attempt.h"
#include "services/mailbox.h"
#include "services/settings_store.h"
#include "windows/frm_error.h"
#include "windows/frm_main.h"
#include "windows/resident_windows.h"

#include <vector>

namespace assistant {
namespace {

// Views into the batch: a batch of any size is never copied piece by piece.
std::vector<std::string_view> splitAtBars(std::string_view batch) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t bar; (bar = batch.find('|', start)) != std::string_view::npos; start = bar + 1)
        pieces.push_back(batch.substr(start, bar - start));
    pieces.push_back(batch.substr(start));
    return pieces;
}

void closeSlot(ResidentWindows& state, int slot) {
    attempt([&] { state.errorWindow(slot).window().hide(); });
    attempt([&] { state.errorWindow(slot).window().unload(); });
}

void showSlot(ResidentWindows& state, int slot, std::int16_t index) {
    attempt([&] { state.errorWindow(slot).doError(index); });
}

void actOnCondition(ResidentWindows& state, std::string_view action, std::int16_t index) {
    if (action == "e") {
        showSlot(state, 1, index);
    } else if (action == "e-") {
        closeSlot(state, 1);
    } else if (action == "c+") {
        if (readRegLong(state.sys, "ShowCard", 1) != 0) showSlot(state, 2, index);
    } else if (action == "c-") {
        closeSlot(state, 2);
    } else if (action == "d") {
        showSlot(state, 3, index);
    } else if (action == "d-") {
        closeSlot(state, 3);
    }
}

void runCommand(ResidentWindows& state, const std::string& command) {
    if (command.empty()) {
        attempt([&] { state.mainWindow().doRunNormal(); });
        return;
    }
    // The first entry whose match text occurs decides, whatever its action word.
    if (const std::optional<std::size_t> i = state.content.conditions.firstMatchIn(command))
        actOnCondition(state, state.content.conditions[*i].action, static_cast<std::int16_t>(*i));
}

constexpr std::string_view kCommandLine = "              ( ";

// A command taken up again after the end of the resident that began it is acted
// on anew (that resident's windows went with it), its line written only if that
// resident had not written it yet: each command stands in the log once.
bool loggedAlready(ResidentWindows& state, const TakenBatch& batch, const std::string& command) {
    return batch.firstLoggedAfter && loggedSince(state, *batch.firstLoggedAfter, {kCommandLine, command, " )"});
}

// Out of line: the idle tick's path through runOnce stays a few instructions long.
[[gnu::noinline]] void runBatch(ResidentWindows& state, TakenBatch& batch) {
    const std::vector<std::string_view> pieces = splitAtBars(batch.text);
    // Piece 0 stands before the first "|" and is never run.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::string command(pieces[i]);
        const bool takenUp = i == 1 && batch.firstBegun;
        // Noted before its line: should the process end after the note, the next
        // resident takes this command up and finds out whether its line was written.
        if (!takenUp) noteCommandBegins(state, batch);
        if (!takenUp || !loggedAlready(state, batch, command)) writeLog(state, {kCommandLine, command, " )"});
        runCommand(state, command);
        attempt([&] { state.ui->doEvents(); });
    }
    finishBatch(state, batch);
}

using Take = std::optional<TakenBatch> (*)(const Program&);

class RunningBatch {
public:
    explicit RunningBatch(ResidentState& state) : state_(state) { state_.runningBatch = true; }
    ~RunningBatch() { state_.runningBatch = false; }
    RunningBatch(const RunningBatch&) = delete;
    RunningBatch& operator=(const RunningBatch&) = delete;

private:
    ResidentState& state_;
};

// One run at a time, each batch whole and in its order: while a run works on
// its batch a tick starts no run of its own (it comes again a period later) and
// the idle end waits for the run's own check.
void runOnce(ResidentWindows& state, std::initializer_list<Take> takes) {
    if (state.runningBatch) return;
    {
        const RunningBatch running(state);
        for (const Take take : takes) {
            std::optional<TakenBatch> batch;
            attempt([&] { batch = take(state); });
            if (batch) runBatch(state, *batch);
        }
    }
    state.idleEnd.endIfIdle();
}

}  // namespace

void getNewCommand(ResidentWindows& state) { runOnce(state, {takeMailboxBatch}); }

void getFirstCommands(ResidentWindows& state) { runOnce(state, {takeLeftBatch, takeMailboxBatch}); }

}  // namespace assistant
