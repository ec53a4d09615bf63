// A user's hands on the program's windows, in the same words on every build: on
// the headless program through its input file (src/app/headless_input.h), on a
// screen through the X server, at the places that the design tables give.
// WINDOW is frmMain, frmTest or frmError:SLOT; CONTROL a design name.
#pragma once

#include "e2e/x_server.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace assistant::testing {

class User {
public:
    virtual ~User() = default;
    // Waits until the window is there to be acted on (on a screen: mapped); false when it is not in time.
    virtual bool reach(const std::string& window) = 0;
    // False when the window is not there to be acted on (on a screen: not mapped in time).
    virtual bool click(const std::string& window, const std::string& control, int index = -1) = 0;
    // On the window's background, where no control lies.
    virtual bool doubleClick(const std::string& window) = 0;
    // Chooses a row of a list by clicking it.
    virtual bool select(const std::string& window, const std::string& control, int row) = 0;
    // Keys, by xdotool's names ("Tab", "shift+Tab", "Return", "space", "F1"), to the
    // control of the window that has the focus.
    virtual bool press(const std::string& window, const std::vector<std::string>& keys) = 0;
};

std::unique_ptr<User> headlessUser(std::filesystem::path inputFile);
std::unique_ptr<User> screenUser(const XServer& x);

}  // namespace assistant::testing
