// Programs that this process started, so that none is left a zombie and the
// help viewers among them can be closed. Only these pids are ever waited for:
// other parts of the process may have children of their own.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace assistant::platform::posix {

class ChildProcesses {
public:
    // ownGroups: each child leads a process group of its own, so that closing it
    // also ends what it started (a viewer that is a wrapper script).
    explicit ChildProcesses(bool ownGroups) : ownGroups_(ownGroups) {}

    // Starts path with argv[0] = path and the arguments, without a shell and
    // without waiting; -1 when it could not be started.
    pid_t start(const std::string& path, const std::vector<std::string>& arguments);
    // Waits for the children that have ended, without blocking.
    void reapFinished();
    // SIGTERM to every child still running, then a short wait for them to end.
    void terminateAll();

private:
    bool ownGroups_;
    std::vector<pid_t> running_;
};

}  // namespace assistant::platform::posix
