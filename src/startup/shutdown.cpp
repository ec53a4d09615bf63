#include "startup/shutdown.h"

#include "base/activity_log.h"
#include "base/attempt.h"
#include "commands/frm_timer.h"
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

void shutDown(Resident& state) {
    state.ending = true;
    // Give the instance name up first, so that a new start becomes a resident of its own.
    if (state.frmTimer) {
        attempt([&] { state.frmTimer->disable(); });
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
