// The resident instance's windows beside the state they show: the pop-ups'
// slots, and the front panel and the test console, made on first use.
#pragma once

#include "base/idle_end.h"
#include "base/resident_state.h"

#include <array>
#include <memory>

namespace assistant {

class FrmMain;
class FrmError;
class FrmTest;

struct ResidentWindows : ResidentState {
    ResidentWindows(platform::SystemServices& services, IdleEnd& idleEnd);
    ~ResidentWindows();

    IdleEnd& idleEnd;  // the shutdown above, which a window's Unload asks
    std::array<std::unique_ptr<FrmError>, 4> errorWindows;  // slots 1 to 3; 0 unused
    std::unique_ptr<FrmMain> frmMain;  // created on first use
    std::unique_ptr<FrmTest> frmTest;  // created on first use

    FrmMain& mainWindow();
    FrmError& errorWindow(int slot);
};

}  // namespace assistant
