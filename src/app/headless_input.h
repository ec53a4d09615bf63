// User input for the headless build, read from the file that
// ASSISTANT_HEADLESS_INPUT names: one action per line, taken as it is appended,
// so that tests can click, point and close as a user would.
//   click WINDOW CONTROL[(INDEX)]     dblclick WINDOW        close WINDOW
//   move WINDOW CONTROL X Y           check WINDOW CONTROL   select WINDOW CONTROL ITEM
//   key WINDOW KEY                    (xdotool's names: Tab, shift+Tab, ctrl+Tab, Return, space, F1, Escape, Left ...)
// WINDOW is frmMain, frmTest or frmError:SLOT; the background is the control "-".
// A key goes to the control that has the focus.
#pragma once

#include "platform/headless/headless_window_platform.h"

#include <cstdint>
#include <memory>
#include <string>

namespace assistant {

struct ResidentWindows;

class HeadlessInput {
public:
    HeadlessInput(ResidentWindows& state, std::string path);
    static std::unique_ptr<HeadlessInput> fromEnvironment(ResidentWindows& state,
                                                          platform::headless::HeadlessWindowPlatform& windows);

    void poll();

private:
    void perform(const std::string& line);
    platform::Window* findWindow(const std::string& name);

    ResidentWindows& state_;
    std::string path_;
    std::uintmax_t offset_ = 0;
};

}  // namespace assistant
