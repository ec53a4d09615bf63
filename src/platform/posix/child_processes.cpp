#include "platform/posix/child_processes.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>
#include <system_error>
#include <thread>

extern char** environ;

namespace assistant::platform::posix {
namespace {

// RAII for the spawn attributes.
class SpawnAttributes {
public:
    explicit SpawnAttributes(bool ownGroup) {
        ::posix_spawnattr_init(&attributes_);
        if (ownGroup) {
            ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETPGROUP);
            ::posix_spawnattr_setpgroup(&attributes_, 0);
        }
    }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

}  // namespace

struct ChildProcesses::Running {
    std::mutex mutex;
    std::vector<pid_t> pids;  // started and not yet reaped, so none of them can have been reused
    void reapFinished();
    bool empty();
};

ChildProcesses::ChildProcesses(bool ownGroups) : ownGroups_(ownGroups), running_(std::make_shared<Running>()) {}

ChildProcesses::~ChildProcesses() = default;

void ChildProcesses::Running::reapFinished() {
    const std::lock_guard lock(mutex);
    std::erase_if(pids, [](pid_t pid) {
        const pid_t result = ::waitpid(pid, nullptr, WNOHANG);
        // ECHILD: someone reaped it already (SIGCHLD ignored); it is gone all the same.
        return result == pid || (result == -1 && errno == ECHILD);
    });
}

bool ChildProcesses::Running::empty() {
    const std::lock_guard lock(mutex);
    return pids.empty();
}

namespace {

// Waits for the child to end without reaping it, so that the pid stays ours
// until the reap, which happens under the lock that terminateAll kills under.
void reapWhenEnded(const std::shared_ptr<ChildProcesses::Running>& running, pid_t pid) {
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    running->reapFinished();
}

}  // namespace

pid_t ChildProcesses::start(const std::string& path, const std::vector<std::string>& arguments) {
    std::vector<std::string> texts{path};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    const SpawnAttributes attributes(ownGroups_);
    pid_t pid = -1;
    {
        const std::lock_guard lock(running_->mutex);
        if (::posix_spawn(&pid, path.c_str(), nullptr, attributes.get(), argv.data(), environ) != 0) return -1;
        running_->pids.push_back(pid);
    }
    try {
        std::thread(reapWhenEnded, running_, pid).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the child is reaped with the next one that ends, or by terminateAll.
    }
    return pid;
}

void ChildProcesses::terminateAll() {
    {
        const std::lock_guard lock(running_->mutex);
        for (const pid_t pid : running_->pids) ::kill(ownGroups_ ? -pid : pid, SIGTERM);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (;;) {
        running_->reapFinished();
        if (running_->empty() || std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace assistant::platform::posix
