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
    if (const std::optional<std::size_t> i = state.content.matchTexts.firstIn(command))
        actOnCondition(state, state.content.conditions[*i].action, static_cast<std::int16_t>(*i));
}

}  // namespace

void getNewCommand(ResidentWindows& state) {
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
    state.idleEnd.endIfIdle();
}

}  // namespace assistant
