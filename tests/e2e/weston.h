// A private Wayland compositor (weston's headless backend) for one test, and
// what it tells of its windows: their order from the top, read through
// weston-debug's scene graph.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace assistant::testing {

class Weston {
public:
    // Starts weston with its socket `socket` in `runtimeFolder` and waits until it accepts clients.
    Weston(const std::filesystem::path& runtimeFolder, const std::string& socket, const std::filesystem::path& logFile);
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    bool started() const { return started_; }
    // The surface ids of the top-level windows that `pid` shows, the topmost first.
    std::vector<int> windowsFromTheTop(pid_t pid) const;

private:
    pid_t pid_ = -1;
    bool started_ = false;
    std::filesystem::path runtimeFolder_;
    std::string socket_;
};

}  // namespace assistant::testing
