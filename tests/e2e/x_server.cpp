#include "x_server.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace assistant::testing {
namespace fs = std::filesystem;

namespace {

constexpr int kFirstDisplay = 60;
constexpr int kLastDisplay = 159;

struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    void closeWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string key = variable.substr(0, variable.find('=') + 1);
        bool replaced = false;
        for (const std::string& added : extra) replaced = replaced || added.rfind(key, 0) == 0;
        if (!replaced) result.push_back(variable);
    }
    result.insert(result.end(), extra.begin(), extra.end());
    return result;
}

// Reads until the writer closes; false when nothing came for timeoutMs.
bool readAll(int fd, std::string& out, int timeoutMs, bool stopAtNewline = false) {
    char buffer[4096];
    for (;;) {
        pollfd polled{fd, POLLIN, 0};
        const int ready = ::poll(&polled, 1, timeoutMs);
        if (ready <= 0) return false;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) return true;
        out.append(buffer, static_cast<std::size_t>(got));
        if (stopAtNewline && out.find('\n') != std::string::npos) return true;
    }
}

int waitStatus(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

bool isInstalled(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0) return true;
    return false;
}

ToolResult runTool(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment) {
    Pipe output;
    SpawnActions spawn;
    posix_spawn_file_actions_adddup2(&spawn.actions, output.write, STDOUT_FILENO);
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = environmentWith(extraEnvironment);
    pid_t pid = -1;
    if (posix_spawnp(&pid, arguments[0].c_str(), &spawn.actions, nullptr, pointers(arguments).data(),
                     pointers(environment).data()) != 0)
        return {};
    output.closeWrite();
    ToolResult result;
    // A tool that hangs (a pointer move that never completes) fails its step, not the whole run.
    if (!readAll(output.read, result.out, 30000)) ::kill(pid, SIGKILL);
    result.status = waitStatus(pid);
    return result;
}

XServer::XServer(int width, int height, const fs::path& logFile) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    for (int number = kFirstDisplay; number <= kLastDisplay; ++number) {
        if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
        // Xvfb writes the display number to this pipe once it accepts clients, and
        // ends at once when another server holds the number.
        Pipe ready;
        SpawnActions spawn;
        const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (log >= 0) {
            posix_spawn_file_actions_adddup2(&spawn.actions, log, STDOUT_FILENO);
            posix_spawn_file_actions_adddup2(&spawn.actions, log, STDERR_FILENO);
        }
        posix_spawn_file_actions_adddup2(&spawn.actions, ready.write, 3);
        std::vector<std::string> arguments{"Xvfb",   ":" + std::to_string(number), "-screen", "0", screen,
                                           "-nolisten", "tcp", "-noreset", "-displayfd", "3"};
        std::vector<std::string> environment = environmentWith({});
        pid_t pid = -1;
        const int error = posix_spawnp(&pid, "Xvfb", &spawn.actions, nullptr, pointers(arguments).data(),
                                       pointers(environment).data());
        if (log >= 0) ::close(log);
        if (error != 0) throw std::runtime_error("cannot start Xvfb (Debian package xvfb)");
        ready.closeWrite();
        std::string announced;
        readAll(ready.read, announced, 10000, true);
        if (!announced.empty()) {
            pid_ = pid;
            display_ = ":" + std::to_string(number);
            return;
        }
        ::kill(pid, SIGKILL);
        waitStatus(pid);
    }
    throw std::runtime_error("no free X display from :60 up");
}

bool XServer::startWindowManager(const fs::path& logFile) {
    SpawnActions spawn;
    const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log >= 0) {
        posix_spawn_file_actions_adddup2(&spawn.actions, log, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&spawn.actions, log, STDERR_FILENO);
    }
    posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> arguments{"openbox", "--sm-disable"};
    std::vector<std::string> environment = environmentWith({"DISPLAY=" + display_});
    const int error = posix_spawnp(&windowManager_, "openbox", &spawn.actions, nullptr, pointers(arguments).data(),
                                   pointers(environment).data());
    if (log >= 0) ::close(log);
    if (error != 0) {
        windowManager_ = -1;
        return false;
    }
    // A manager that runs names its check window on the root window.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).out.find("window id") != std::string::npos)
            return true;
        ::usleep(50 * 1000);
    }
    return false;
}

XServer::~XServer() {
    if (windowManager_ >= 0) {
        ::kill(windowManager_, SIGTERM);
        waitStatus(windowManager_);
    }
    if (pid_ < 0) return;
    ::kill(pid_, SIGTERM);
    waitStatus(pid_);
}

ToolResult XServer::tool(const std::vector<std::string>& argv) const { return runTool(argv, {"DISPLAY=" + display_}); }

std::vector<XWindow> XServer::windowsTitled(const std::string& title) const {
    std::vector<XWindow> windows;
    std::istringstream ids(tool({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}).out);
    for (unsigned long id = 0; ids >> id;) {
        XWindow window{id};
        // xwininfo, not xdotool: under a window manager xdotool adds the frame's offset once more.
        std::istringstream info(tool({"xwininfo", "-id", std::to_string(id)}).out);
        for (std::string line; std::getline(info, line);) {
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            const std::string key = line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '));
            const int value = std::atoi(line.c_str() + colon + 1);
            if (key == "Absolute upper-left X") window.x = value;
            if (key == "Absolute upper-left Y") window.y = value;
            if (key == "Width") window.width = value;
            if (key == "Height") window.height = value;
        }
        windows.push_back(window);
    }
    return windows;
}

std::vector<unsigned long> XServer::stackingOrder() const {
    // xwininfo lists the root's children from the top of the stack down.
    std::vector<unsigned long> order;
    std::istringstream lines(tool({"xwininfo", "-root", "-children"}).out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("0x");
        if (at == std::string::npos || line.find("Window id") != std::string::npos) continue;
        order.push_back(std::stoul(line.substr(at), nullptr, 16));
    }
    return order;
}

void XServer::moveTo(int x, int y) const {
    // --sync waits for the pointer to move, and so for ever when it is there already.
    std::istringstream shell(tool({"xdotool", "getmouselocation", "--shell"}).out);
    int atX = -1, atY = -1;
    for (std::string line; std::getline(shell, line);) {
        if (line.rfind("X=", 0) == 0) atX = std::atoi(line.c_str() + 2);
        if (line.rfind("Y=", 0) == 0) atY = std::atoi(line.c_str() + 2);
    }
    if (atX == x && atY == y) return;
    EXPECT_EQ(tool({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)}).status, 0);
}

void XServer::click(int x, int y) const {
    moveTo(x, y);
    EXPECT_EQ(tool({"xdotool", "click", "1"}).status, 0);
}

void XServer::doubleClick(int x, int y) const {
    moveTo(x, y);
    EXPECT_EQ(tool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"}).status, 0);
}

void XServer::pressKeys(unsigned long window, const std::vector<std::string>& keys) const {
    std::vector<std::string> command{"xdotool", "windowfocus", "--sync", std::to_string(window), "key", "--delay", "40"};
    command.insert(command.end(), keys.begin(), keys.end());
    EXPECT_EQ(tool(command).status, 0);
}

void XServer::screenshot(const fs::path& file) const {
    EXPECT_EQ(tool({"import", "-display", display_, "-window", "root", file.string()}).status, 0) << file;
}

double XServer::brightness(const fs::path& file, int x, int y, int width, int height) {
    const std::string area = std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" +
                             std::to_string(y);
    const ToolResult result = runTool(
        {"convert", file.string(), "-crop", area, "+repage", "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"});
    return result.status == 0 ? std::atof(result.out.c_str()) : -1.0;
}

}  // namespace assistant::testing
