// The test console: lists the conditions of the content file and starts the
// program itself with a condition's match text, as a printer event would.
#pragma once

#include "platform/window.h"

#include <string>
#include <vector>

namespace assistant {

struct ResidentWindows;

platform::WindowDesign frmTestDesign();

class FrmTest {
public:
    explicit FrmTest(ResidentWindows& state);

    // Loads the window when needed (filling the list anew) and shows it.
    void show();
    platform::Window& window() { return window_; }

private:
    void onLoad();
    void onListClick();
    void onClearClick();
    void startSelf(const std::vector<std::string>& arguments);

    ResidentWindows& state_;
    platform::Window window_;
};

}  // namespace assistant
