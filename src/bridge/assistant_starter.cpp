/*
 * Starts the assistant program with one command and watches it for up to the settle time. A child
 * that ends within it is judged by its exit status; one still running counts as started, and its
 * pid goes into running_. Each later start first collects those that have ended since, so they do
 * not stay behind as zombies.
 */
#include "bridge/assistant_starter.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

extern char** environ;

namespace assistant::bridge {
namespace {

class FileActions {
public:
    FileActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

AssistantStarter::AssistantStarter(std::filesystem::path assistant, std::filesystem::path workingFolder,
                                   std::chrono::milliseconds settleTime)
    : assistant_(std::move(assistant)), workingFolder_(std::move(workingFolder)), settleTime_(settleTime) {}

std::optional<std::string> AssistantStarter::start(const std::string& command) {
    reapFinished();
    std::string path = assistant_.string(), argument = command;
    // The command is a single argument, passed without a shell, so blanks and quotes in it reach
    // the child unchanged. argv needs writable strings, hence the local copies.
    char* argv[] = {path.data(), argument.data(), nullptr};
    // The child applies these in the order added; standard error stays the parent's, and
    // descriptors from 3 up are closed.
    FileActions actions;
    ::posix_spawn_file_actions_addchdir_np(actions.get(), workingFolder_.c_str());
    ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (const int error = ::posix_spawn(&pid, path.c_str(), actions.get(), nullptr, argv, environ); error != 0)
        return "cannot start " + path + ": " + std::strerror(error);
    int status = 0;
    if (!waitSettled(pid, status)) {
        running_.push_back(pid);
        return std::nullopt;
    }
    // The exit code has meaning only once an end by signal is ruled out.
    if (WIFSIGNALED(status))
        return path + " was ended by signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ")";
    if (WEXITSTATUS(status) != 0) return path + " ended with exit code " + std::to_string(WEXITSTATUS(status));
    return std::nullopt;
}

bool AssistantStarter::waitSettled(pid_t pid, int& status) const {
    // A hand-over takes a few milliseconds: a short pause between looks costs it little.
    const auto deadline = std::chrono::steady_clock::now() + settleTime_;
    for (;;) {
        // Looking before checking the deadline gives even a zero settle time one look.
        if (::waitpid(pid, &status, WNOHANG) == pid) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void AssistantStarter::reapFinished() {
    std::erase_if(running_, [](pid_t pid) {
        const pid_t result = ::waitpid(pid, nullptr, WNOHANG);
        // ECHILD means there is no such child left to wait for; keeping its pid would retain it
        // forever.
        return result == pid || (result == -1 && errno == ECHILD);
    });
}

}  // namespace assistant::bridge
