/*
 * Starts a private session bus and then the accessibility launcher on it, and builds the
 * environments and command lines that programs and readers need to meet there. The socket path
 * chosen in the constructor ties them together, since every environment handed out carries it.
 */
#include "e2e/accessibility_bus.h"

#include "testkit/child_process.h"
#include "testkit/wait_until.h"

#include <unistd.h>

namespace assistant::testing {
namespace fs = std::filesystem;

namespace {

constexpr const char* kPython = "/usr/bin/python3";  // the interpreter that Debian's pyatspi is for
constexpr const char* kBusLauncher = "/usr/libexec/at-spi-bus-launcher";

// A start that throws a runtime error becomes -1, which callers test instead of catching. Each
// child gets its own process group, so that endGroup can reach what it spawned too.
pid_t startInBackground(const std::vector<std::string>& argv, const std::vector<std::string>& changes, const fs::path& log) {
    testkit::ChildOptions options;
    options.output = options.errors = log;
    options.noInput = true;
    options.ownGroup = true;
    options.environment = testkit::environmentWith(testkit::variablesOf(changes));
    try {
        return testkit::startChild(argv, options);
    } catch (const std::runtime_error&) {
        return -1;
    }
}

// Skips the -1 of a child that failed to start or was never started.
void endGroup(pid_t pid) {
    if (pid > 0) testkit::stopChild(pid, std::chrono::seconds(2), SIGTERM, true);
}

}  // namespace

std::optional<std::string> AccessibilityBus::missing() {
    if (::access(kPython, X_OK) != 0 || testkit::runTool({kPython, "-c", "import pyatspi"}).status != 0 ||
        ::access(kBusLauncher, X_OK) != 0 || !testkit::isInstalled("dbus-daemon"))
        return "python3-pyatspi, at-spi2-core or dbus is missing; ./go installs them";
    return std::nullopt;
}

AccessibilityBus::AccessibilityBus(const fs::path& folder, const std::string& display) : display_(display) {
    const fs::path socket = folder / "session-bus";
    address_ = "unix:path=" + socket.string();
    session_ = startInBackground({"dbus-daemon", "--session", "--nofork", "--address=" + address_}, {},
                                 folder / "session-bus.log");
    // The launcher needs a bus to connect to, so the socket file must appear first, within five
    // seconds. Returning here leaves started_ false, and the destructor still ends a running
    // daemon.
    if (session_ <= 0 || !testkit::waitUntil([&] { return fs::exists(socket); }, std::chrono::seconds(5))) return;
    launcher_ = startInBackground({kBusLauncher, "--launch-immediately"}, clientEnvironment(),
                                  folder / "accessibility-bus.log");
    started_ = launcher_ > 0;
}

AccessibilityBus::~AccessibilityBus() {
    // The launcher goes first, while the session bus it uses is still up.
    endGroup(launcher_);
    endGroup(session_);
}

std::vector<std::string> AccessibilityBus::programEnvironment() const {
    // The second variable makes Qt expose its accessibility tree without a screen reader being
    // announced.
    return {"DBUS_SESSION_BUS_ADDRESS=" + address_, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
}

std::vector<std::string> AccessibilityBus::clientEnvironment() const {
    return {"DBUS_SESSION_BUS_ADDRESS=" + address_, "DISPLAY=" + display_};
}

std::vector<std::string> AccessibilityBus::treeCommand(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{kPython, ASSISTANT_A11Y_SCRIPT};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

}  // namespace assistant::testing
