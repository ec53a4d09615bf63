// The resident instance whole: its state and windows, its poll window, and the
// shutdown that the windows below reach through IdleEnd.
#pragma once

#include "base/idle_end.h"
#include "windows/resident_windows.h"

#include <memory>

namespace assistant {

class FrmTimer;

struct Resident final : IdleEnd, ResidentWindows {
    explicit Resident(platform::SystemServices& services);
    ~Resident();

    std::unique_ptr<FrmTimer> frmTimer;

    void endIfIdle() override;
};

}  // namespace assistant
