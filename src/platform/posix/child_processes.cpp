#include "platform/posix/child_processes.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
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

pid_t ChildProcesses::start(const std::string& path, const std::vector<std::string>& arguments) {
    std::vector<std::string> texts{path};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    const SpawnAttributes attributes(ownGroups_);
    pid_t pid = -1;
    if (::posix_spawn(&pid, path.c_str(), nullptr, attributes.get(), argv.data(), environ) != 0) return -1;
    running_.push_back(pid);
    return pid;
}

void ChildProcesses::reapFinished() {
    std::erase_if(running_, [](pid_t pid) {
        const pid_t result = ::waitpid(pid, nullptr, WNOHANG);
        // ECHILD: someone reaped it already (SIGCHLD ignored); it is gone all the same.
        return result == pid || (result == -1 && errno == ECHILD);
    });
}

void ChildProcesses::terminateAll() {
    reapFinished();
    // Every pid here is an unreaped child of ours, so it cannot have been reused.
    for (const pid_t pid : running_) ::kill(ownGroups_ ? -pid : pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (!running_.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        reapFinished();
    }
}

}  // namespace assistant::platform::posix
