// Programs that this process started, so that none is left a zombie and the
// help viewers among them can be closed. Only these pids are ever waited for:
// other parts of the process may have children of their own.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace assistant::platform::posix {

class ChildProcesses {
public:
    // ownGroups: each child leads a process group of its own, so that closing it
    // also ends what it started (a viewer that is a wrapper script).
    explicit ChildProcesses(bool ownGroups);
    ~ChildProcesses();
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;

    // Starts path with argv[0] = path and the arguments, without a shell and
    // without waiting; -1 when it could not be started. A child is reaped as
    // soon as it ends, whatever the process is doing then.
    pid_t start(const std::string& path, const std::vector<std::string>& arguments);
    // SIGTERM to every child still running, then a short wait for them to end.
    void terminateAll();

    // The pids, shared with the threads that wait for them, which may outlive this object.
    struct Running;

private:
    bool ownGroups_;
    std::shared_ptr<Running> running_;
};

}  // namespace assistant::platform::posix
