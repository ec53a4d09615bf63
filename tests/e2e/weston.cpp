/*
 * Runs a headless weston as a child process and questions it through the weston-debug tool. The
 * constructor starts the child and polls until the socket exists and the tool gets an answer;
 * started_ keeps the outcome, so a test checks it before asking for windows. Each query names the
 * runtime folder and socket itself, so it reaches this weston and not the desktop's own.
 */
#include "weston.h"

#include "x_server.h"

#include <chrono>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace assistant::testing {

Weston::Weston(const std::filesystem::path& runtimeFolder, const std::string& socket,
               const std::filesystem::path& logFile)
    : runtimeFolder_(runtimeFolder), socket_(socket) {
    testkit::ChildOptions options;
    options.noInput = true;
    options.output = options.errors = logFile;
    options.environment = testkit::environmentWith({{"XDG_RUNTIME_DIR", runtimeFolder.string()}}, {"WAYLAND_"});
    try {
        // --debug offers the protocol that weston-debug needs, both for the readiness check below
        // and for the scene graph.
        pid_ = testkit::startChild({"weston", "--backend=headless-backend.so", "--use-pixman", "--width=1024",
                                    "--height=768", "--socket=" + socket, "--debug", "--idle-time=0"},
                                   options);
    } catch (const std::runtime_error&) {
        // started_ stays false, which is how a failed start shows: no exception leaves here.
        return;
    }
    // The socket's lock file is made before the socket; the socket once weston listens.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && !started_) {
        // The file is tested first, so the tool runs only once there is a socket to connect to.
        started_ = std::filesystem::exists(runtimeFolder / socket) &&
                   runTool({"weston-debug", "--list"}, {"XDG_RUNTIME_DIR=" + runtimeFolder.string(),
                                                       "WAYLAND_DISPLAY=" + socket})
                           .status == 0;
        if (!started_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

Weston::~Weston() { testkit::stopChild(pid_, std::chrono::seconds(10)); }

std::vector<int> Weston::windowsFromTheTop(pid_t pid) const {
    // One dump of the scene graph: weston-debug prints it and would wait for more.
    const ToolResult scene = runTool({"timeout", "1", "weston-debug", "scene-graph"},
                                     {"XDG_RUNTIME_DIR=" + runtimeFolder_.string(), "WAYLAND_DISPLAY=" + socket_});
    // The comma after the PID keeps 41 from matching 412; the group captures the surface ID.
    const std::regex view("View \\d+ \\(role xdg_toplevel, PID " + std::to_string(pid) + ", surface ID (\\d+),");
    std::vector<int> ids;
    // The status goes unread, since timeout reports 124 even after a full dump.
    std::istringstream lines(scene.out);
    for (std::string line; std::getline(lines, line);)
        if (std::smatch found; std::regex_search(line, found, view)) ids.push_back(std::stoi(found[1]));
    return ids;
}

}  // namespace assistant::testing
