/*
 * Makes the front panel on first request and looks up condition windows by slot, refusing slots
 * that are empty or out of range.
 */
#include "windows/resident_windows.h"

#include "windows/frm_error.h"
#include "windows/frm_main.h"
#include "windows/frm_test.h"

namespace assistant {

ResidentWindows::ResidentWindows(platform::SystemServices& services, IdleEnd& idle)
    : ResidentState(services), idleEnd(idle) {}

// Defaulted here, where the window classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
ResidentWindows::~ResidentWindows() = default;

FrmMain& ResidentWindows::mainWindow() {
    if (!frmMain) frmMain = std::make_unique<FrmMain>(*this);
    return *frmMain;
}

FrmError& ResidentWindows::errorWindow(int slot) {
    if (slot < 1 || slot > 3 || !errorWindows[static_cast<std::size_t>(slot)])
        throw platform::PlatformError("no condition window in slot " + std::to_string(slot));
    return *errorWindows[static_cast<std::size_t>(slot)];
}

}  // namespace assistant
