#include "startup/shutdown.h"

#include "base/activity_log.h"
#include "base/attempt.h"
#include "commands/frm_timer.h"
#include "services/mailbox.h"
#include "startup/resident.h"
#include "windows/frm_error.h"
#include "windows/frm_main.h"

#include <cstdlib>

namespace assistant {
namespace {

constexpr std::int64_t kIdleSeconds = 5;

bool isShown(platform::Window* window) {
    bool visible = false;
    attempt([&] { visible = window && window->isVisible(); });
    return visible;
}

void pumpEvents(Resident& state, int times = 1) {
    for (int i = 0; i < times; ++i) attempt([&] { state.ui->doEvents(); });
}

// A start that found the name just before it went may have posted after the
// last take: while anything waits, the name is taken back and the instance lives
// on, its idle time afresh, and its timer runs what waits. A start that finds the
// name gone after its post becomes the resident itself; of the two, the one that
// gets the name runs everything.
bool takeNameBackWhileCommandsWait(Resident& state) {
    if (!mailboxWaits(state)) return false;
    bool taken = false;
    attempt([&] { taken = state.frmTimer->takeNameBack(); });
    if (!taken) return false;
    state.ending = false;
    attempt([&] { state.lastActivity = state.sys.clock().localNow(); });
    return true;
}

void shutDown(Resident& state) {
    state.ending = true;
    // Give the instance name up first, so that a new start becomes a resident of its own.
    if (state.frmTimer) {
        attempt([&] { state.frmTimer->disable(); });
        if (takeNameBackWhileCommandsWait(state)) return;
        attempt([&] { state.frmTimer->unload(); });
    }
    writeLog(state, "End Assistant");
    writeLog(state, std::string(47, '-'));
    attempt([&] { state.sys.closeAllHelp(); });
    pumpEvents(state);
    if (state.frmMain) attempt([&] { state.frmMain->window().unload(); });
    pumpEvents(state);
    for (int slot = 1; slot <= 3; ++slot) {
        if (state.errorWindows[slot]) attempt([&] { state.errorWindows[slot]->window().unload(); });
        pumpEvents(state);
    }
    pumpEvents(state, 1000);
    state.sys.endProcess(0);
}

}  // namespace

void endIfIdle(Resident& state) {
    // A run that is working on its batch checks once it has run all of it.
    if (state.ending || state.runningBatch) return;
    if (state.frmMain && isShown(&state.frmMain->window())) return;
    for (int slot = 1; slot <= 3; ++slot) {
        if (state.errorWindows[slot] && isShown(&state.errorWindows[slot]->window())) {
            attempt([&] { state.lastActivity = state.sys.clock().localNow(); });
            return;
        }
    }
    std::int64_t idle = 0;
    attempt([&] {
        idle = std::llabs(platform::toSerialSeconds(state.sys.clock().localNow()) -
                          platform::toSerialSeconds(state.lastActivity));
    });
    if (idle > kIdleSeconds) shutDown(state);
}

}  // namespace assistant
