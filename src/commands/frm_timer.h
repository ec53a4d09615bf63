// The resident instance's hidden poll window: its name marks the instance and
// its timer runs the interpreter every 300 ms.
#pragma once

#include "platform/system_services.h"
#include "platform/window.h"
#include "platform/window_platform.h"

#include <memory>

namespace assistant {

struct ResidentWindows;

platform::WindowDesign frmTimerDesign();

class FrmTimer {
public:
    explicit FrmTimer(ResidentWindows& state);
    ~FrmTimer();

    // Loads the window: takes the instance name and starts polling. False when
    // another start took the name first.
    bool load();
    void disable();
    // After disable: the instance name again and the timer on; false when
    // another start has taken the name meanwhile.
    bool takeNameBack();
    void unload();
    platform::Window& window() { return window_; }

private:
    void tick();

    ResidentWindows& state_;
    platform::Window window_;
    std::unique_ptr<platform::Timer> timer1_;
    std::unique_ptr<platform::InstanceMarker> marker_;
    bool markerTaken_ = false;
};

}  // namespace assistant
