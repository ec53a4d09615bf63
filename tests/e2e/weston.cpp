#include "weston.h"

#include "x_server.h"

#include <chrono>
#include <csignal>
#include <regex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace assistant::testing {

Weston::Weston(const std::filesystem::path& runtimeFolder, const std::string& socket,
               const std::filesystem::path& logFile)
    : runtimeFolder_(runtimeFolder), socket_(socket) {
    std::vector<std::string> arguments{"weston", "--backend=headless-backend.so", "--use-pixman", "--width=1024",
                                       "--height=768", "--socket=" + socket, "--debug", "--idle-time=0"};
    std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + runtimeFolder.string()};
    for (char** entry = environ; *entry; ++entry)
        if (std::string(*entry).rfind("XDG_RUNTIME_DIR=", 0) != 0 && std::string(*entry).rfind("WAYLAND_", 0) != 0)
            environment.emplace_back(*entry);
    std::vector<char*> argv, envp;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawnp(&pid_, "weston", &files, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    if (pid_ <= 0) return;
    // The socket's lock file is made before the socket; the socket once weston listens.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && !started_) {
        started_ = std::filesystem::exists(runtimeFolder / socket) &&
                   runTool({"weston-debug", "--list"}, {"XDG_RUNTIME_DIR=" + runtimeFolder.string(),
                                                       "WAYLAND_DISPLAY=" + socket})
                           .status == 0;
        if (!started_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

Weston::~Weston() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

std::vector<int> Weston::windowsFromTheTop(pid_t pid) const {
    // One dump of the scene graph: weston-debug prints it and would wait for more.
    const ToolResult scene = runTool({"timeout", "1", "weston-debug", "scene-graph"},
                                     {"XDG_RUNTIME_DIR=" + runtimeFolder_.string(), "WAYLAND_DISPLAY=" + socket_});
    const std::regex view("View \\d+ \\(role xdg_toplevel, PID " + std::to_string(pid) + ", surface ID (\\d+),");
    std::vector<int> ids;
    std::istringstream lines(scene.out);
    for (std::string line; std::getline(lines, line);)
        if (std::smatch found; std::regex_search(line, found, view)) ids.push_back(std::stoi(found[1]));
    return ids;
}

}  // namespace assistant::testing
