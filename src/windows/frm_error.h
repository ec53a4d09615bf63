// The condition pop-up: title, message, help links and the Assistant button
// for one printer condition. Three instances serve the three kinds.
#pragma once

#include "platform/window.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace assistant {

struct ResidentWindows;

platform::WindowDesign frmErrorDesign();

class FrmError {
public:
    FrmError(ResidentWindows& state, int slot);

    // Fills the window from condition iError and brings it to the front,
    // loading it first. Failures of the show and the bring-to-front propagate.
    // sDrive, the drive a printer event names, does not change the display.
    void doError(const std::int16_t& iError, std::string_view sDrive = {});
    platform::Window& window() { return window_; }

    std::int32_t titleFontSize() const { return titleFontSize_; }
    const std::string& detailTopic() const { return detailTopic_; }

private:
    void onLoad();

    ResidentWindows& state_;
    platform::Window window_;
    std::int32_t titleFontSize_ = 0;
    std::string detailTopic_;
};

}  // namespace assistant
