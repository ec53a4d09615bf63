// A private X server (Xvfb) on the first free display of the range that
// ASSISTANT_DISPLAYS gives ("first-last", 60-159 when unset), so that two runs on
// one machine, each with a range of its own, never meet each other's servers.
// It runs with -noreset: a server that resets when its last client leaves
// refuses connections for a moment, and a test's clients come and go.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>

namespace assistant::testkit {

// The displays that private servers may take, from ASSISTANT_DISPLAYS.
std::pair<int, int> displayRange();

class Xvfb {
public:
    // Waits until the server accepts clients; throws when no display of the range is free.
    // Its output goes to `logFile` (nowhere when empty).
    Xvfb(int width, int height, const std::filesystem::path& logFile = {});
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& display() const { return display_; }  // ":61"
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace assistant::testkit
