// A session bus and an accessibility bus of a test's own, as a desktop session
// has them for its screen readers, and the clients that read them: the tree
// script of tests/e2e/accessibility_tree.py through Debian's pyatspi.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assistant::testing {

class AccessibilityBus {
public:
    // Why the buses or their clients cannot be had here, or nothing.
    static std::optional<std::string> missing();

    // Both buses, their logs in `folder`, for programs on `display`; ended with the object.
    AccessibilityBus(const std::filesystem::path& folder, const std::string& display);
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    bool started() const { return started_; }
    // What a program needs to be seen on the bus ("KEY=value" each).
    std::vector<std::string> programEnvironment() const;
    // What a client of the bus needs ("KEY=value" each).
    std::vector<std::string> clientEnvironment() const;
    // The tree script with its arguments, to be run with clientEnvironment().
    static std::vector<std::string> treeCommand(const std::vector<std::string>& arguments);

private:
    std::string address_, display_;
    pid_t session_ = -1, launcher_ = -1;
    bool started_ = false;
};

}  // namespace assistant::testing
