#include "commands/command_interpreter.h"

#include "commands/mailbox.h"
#include "services/settings_store.h"
#include "startup/activity_log.h"
#include "startup/attempt.h"
#include "startup/resident_state.h"
#include "startup/shutdown.h"
#include "windows/frm_error.h"
#include "windows/frm_main.h"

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

void closeSlot(ResidentState& state, int slot) {
    attempt([&] { state.errorWindow(slot).window().hide(); });
    attempt([&] { state.errorWindow(slot).window().unload(); });
}

void showSlot(ResidentState& state, int slot, std::int16_t index) {
    attempt([&] { state.errorWindow(slot).doError(index); });
}

void actOnCondition(ResidentState& state, std::string_view action, std::int16_t index) {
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

void runCommand(ResidentState& state, const std::string& command) {
    if (command.empty()) {
        attempt([&] { state.mainWindow().doRunNormal(); });
        return;
    }
    // The first entry whose match text occurs decides, whatever its action word.
    if (const std::optional<std::size_t> i = state.matchTexts.firstIn(command))
        actOnCondition(state, state.conditions[*i].action, static_cast<std::int16_t>(*i));
}

}  // namespace

void getNewCommand(ResidentState& state) {
    std::optional<std::string> batch;
    attempt([&] { batch = takeMailboxBatch(state); });
    if (batch) {
        const std::vector<std::string_view> pieces = splitAtBars(*batch);
        // Piece 0 stands before the first "|" and is never run.
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            const std::string command(pieces[i]);
            writeLog(state, {"              ( ", command, " )"});
            runCommand(state, command);
            attempt([&] { state.ui->doEvents(); });
        }
    }
    endIfIdle(state);
}

}  // namespace assistant
