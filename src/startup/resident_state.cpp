/*
 * Creates the main window on first request but never a condition window: errorWindow only looks up
 * one stored before.
 */
#include "startup/resident_state.h"

#include "commands/frm_timer.h"
#include "windows/frm_error.h"
#include "windows/frm_main.h"
#include "windows/frm_test.h"

namespace assistant {

ResidentState::ResidentState(platform::SystemServices& services)
    : sys(services), location(takeProgramLocation(services)) {}

ResidentState::~ResidentState() = default;

FrmMain& ResidentState::mainWindow() {
    if (!frmMain) frmMain = std::make_unique<FrmMain>(*this);
    return *frmMain;
}

FrmError& ResidentState::errorWindow(int slot) {
    // The range is tested first, so -1 or 4 throws before it can index the array.
    if (slot < 1 || slot > 3 || !errorWindows[static_cast<std::size_t>(slot)])
        throw platform::PlatformError("no condition window in slot " + std::to_string(slot));
    return *errorWindows[static_cast<std::size_t>(slot)];
}

}  // namespace assistant
