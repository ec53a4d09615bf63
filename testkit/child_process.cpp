/*
 * Starts programs with posix_spawnp, waits for them or ends them, and captures a tool's output.
 * startChild turns the options into spawn actions and returns a pid that the caller must have
 * reaped once, by waitChild, killChild or stopChild; after that the system may give the number to
 * another process. runTool goes the whole way itself: it puts a pipe on the child's output, reads
 * until the end or a silence that is too long, then reaps the child.
 */
#include "child_process.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace assistant::testkit {
namespace fs = std::filesystem;

namespace {

// The arrays for argv and the environment must end with a null pointer. The pointers lead into
// `texts`, which must therefore outlive the result and stay unchanged.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// An exit with 3 gives 3; a child ended by SIGKILL (9) gives 128 + 9 = 137.
int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

std::vector<std::string> environmentWith(const Variables& changes, const std::vector<std::string>& dropped) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string key = variable.substr(0, variable.find('='));
        // A name in `changes` is matched whole and left out here, so that adding it below does not
        // set it twice. A dropped name is matched by its beginning: "LC_" removes LC_ALL as well.
        bool drop = changes.count(key) > 0;
        for (const std::string& prefix : dropped) drop = drop || key.starts_with(prefix);
        if (!drop) result.push_back(variable);
    }
    for (const auto& [key, value] : changes) result.push_back(key + "=" + value);
    return result;
}

pid_t startChild(const std::vector<std::string>& argv, const ChildOptions& options) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they are added, so a relative output or errors path below is
    // opened inside this folder.
    if (!options.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
    if (options.noInput) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    constexpr int kAppend = O_WRONLY | O_CREAT | O_APPEND;
    if (options.outputDescriptor >= 0)
        posix_spawn_file_actions_adddup2(&actions, options.outputDescriptor, STDOUT_FILENO);
    else if (!options.output.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.output.c_str(), kAppend, 0644);
    // One file for both streams is opened once and shared, which needs standard output to be
    // redirected first. With a descriptor for the output, its file is not opened, so the errors
    // open their own.
    if (!options.errors.empty() && options.errors == options.output && options.outputDescriptor < 0)
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    else if (!options.errors.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.errors.c_str(), kAppend, 0644);
    if (options.descriptor3 >= 0) posix_spawn_file_actions_adddup2(&actions, options.descriptor3, 3);

    // posix_spawnp takes pointers to non-const text, hence copies, which live until the call has
    // returned.
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = options.environment ? *options.environment : environmentWith({});
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The group number is left at 0, which makes the child the leader of a group numbered by its
    // own pid; stopChild relies on that when it signals -pid.
    if (options.ownGroup) posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, arguments.at(0).c_str(), &actions, &attributes, pointers(arguments).data(),
                                   pointers(environment).data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error instead of setting errno. It is checked after both spawn
    // objects are destroyed, so the throw leaks neither.
    if (error != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
    return pid;
}

std::optional<int> waitChild(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return exitCode(status);
        // No such child to wait for, as when it was already reaped: -1, whereas an empty result
        // means that it still runs.
        if (done < 0) return -1;
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int waitChild(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid ? exitCode(status) : -1;
}

void killChild(pid_t pid) {
    // To kill, 0 means this process's own group and a negative number a group or everything, so
    // neither may get through.
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

std::optional<int> stopChild(pid_t pid, std::chrono::milliseconds grace, int signal, bool wholeGroup) {
    if (pid <= 0) return std::nullopt;
    ::kill(wholeGroup ? -pid : pid, signal);
    const std::optional<int> code = waitChild(pid, grace);
    // Only a child that outlasted the grace period is still unreaped here; killChild ends and
    // reaps it.
    if (!code) killChild(pid);
    return code;
}

Variables variablesOf(const std::vector<std::string>& assignments) {
    Variables variables;
    for (const std::string& assignment : assignments) {
        const std::size_t equals = assignment.find('=');
        // The first "=" splits: "A=b=c" sets A to "b=c", and "A" alone sets it to empty text. A
        // later assignment of the same name wins.
        variables[assignment.substr(0, equals)] = equals == std::string::npos ? "" : assignment.substr(equals + 1);
    }
    return variables;
}

ToolResult runTool(const std::vector<std::string>& argv, const std::vector<std::string>& changes,
                   std::chrono::milliseconds timeout) {
    ChildOptions options;
    options.environment = environmentWith(variablesOf(changes));
    return runTool(argv, std::move(options), timeout);
}

ToolResult runTool(const std::vector<std::string>& argv, ChildOptions options, std::chrono::milliseconds timeout) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    options.outputDescriptor = fds[1];
    pid_t pid = -1;
    try {
        pid = startChild(argv, options);
    } catch (const std::runtime_error&) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    ::close(fds[1]);
    // This process's write end is closed by now; while it stayed open, read would never report the
    // end of the output.
    ToolResult result;
    bool hung = false;
    char buffer[4096];
    for (;;) {
        // The timeout starts anew with each wait, so it limits silence, not the whole run: at 30
        // seconds, a tool that prints every 20 may go on.
        pollfd polled{fds[0], POLLIN, 0};
        // A tool that hangs (a pointer move that never completes) fails its step, not the whole run.
        if (::poll(&polled, 1, static_cast<int>(timeout.count())) <= 0) {
            ::kill(pid, SIGKILL);
            hung = true;
            break;
        }
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        result.out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    // A killed tool must be reaped too, or it stays a zombie. Its 137 is then replaced by -1,
    // while the output read so far is kept.
    const int code = waitChild(pid);
    result.status = hung ? -1 : code;
    return result;
}

bool isInstalled(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    // Empty entries of PATH are skipped, and an unset PATH finds nothing.
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0) return true;
    return false;
}

}  // namespace assistant::testkit
