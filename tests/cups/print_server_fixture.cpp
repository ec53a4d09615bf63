#include "print_server_fixture.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace assistant::testing {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool connects(const sockaddr* address, socklen_t length, int family) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool ok = ::connect(fd, address, length) == 0;
    ::close(fd);
    return ok;
}

bool unixSocketAccepts(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return connects(reinterpret_cast<const sockaddr*>(&address), sizeof address, AF_UNIX);
}

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port that nothing listens on at this moment.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

}  // namespace

std::string PrintServerFixture::readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void PrintServerFixture::SetUp() {
    // Short: the socket's path must fit a sockaddr_un.
    root = fs::temp_directory_path() / ("bridge-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* folder : {"spool/tmp", "cache", "state", "log", "printer", "xdg"})
        fs::create_directories(root / folder);
    runtimeFolder = root / "xdg";
    fs::permissions(runtimeFolder, fs::perms::owner_all);
    socket = root / "cups.sock";
    recordPath = root / "starts.txt";
    bridgeLogPath = root / "bridge.log";
    writeFile(root / "cupsd.conf", "Listen " + socket.string() +
                                       "\nLogLevel warn\nAccessLogLevel all\nDirtyCleanInterval 0\nWebInterface No\n"
                                       "Browsing No\nDefaultAuthType None\n"
                                       "<Location />\nOrder allow,deny\nAllow all\n</Location>\n");
    writeFile(root / "cups-files.conf",
              "ServerRoot " + root.string() + "\nRequestRoot " + (root / "spool").string() + "\nCacheDir " +
                  (root / "cache").string() + "\nStateDir " + (root / "state").string() + "\nErrorLog " +
                  (root / "log/error_log").string() + "\nAccessLog " + (root / "log/access_log").string() +
                  "\nPageLog " + (root / "log/page_log").string() + "\nTempDir " + (root / "spool/tmp").string() +
                  "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n");
    writeFile(root / "dbus.conf",
              "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
              "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>system</type>"
              "<listen>unix:path=" + (root / "dbus.sock").string() + "</listen><auth>EXTERNAL</auth>"
              "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    // The printer's print command: the job's own lines go to its stderr, where
    // the printer reads "STATE:" lines; the pause lets the queue see the state.
    writeFile(root / "print.sh", "#!/bin/sh\ncat \"$1\" >&2\nsleep 1\n");
    fs::permissions(root / "print.sh", fs::perms::owner_all);
    environment = {{"CUPS_SERVER", socket.string()},
                   {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (root / "dbus.sock").string()},
                   {"XDG_RUNTIME_DIR", runtimeFolder.string()},
                   {"BRIDGE_START_RECORD", recordPath.string()}};

    dbus_ = launch({"dbus-daemon", "--config-file=" + (root / "dbus.conf").string(), "--nofork"}, root / "log/dbus");
    ASSERT_TRUE(waitFor([&] { return unixSocketAccepts(root / "dbus.sock"); })) << "dbus-daemon did not start";
    if (serverFirst) {
        startServer();
        startPrinter();
        addQueue("test");
    }
}

void PrintServerFixture::TearDown() {
    stop(bridge_);
    stop(printer_);
    stop(cupsd_);
    stop(dbus_);
    if (HasFailure()) {
        std::cerr << "bridge log:\n" << bridgeLog() << "kept for a look: " << root << "\n";
    } else {
        fs::remove_all(root);
    }
}

void PrintServerFixture::startServer() {
    cupsd_ = launch({"cupsd", "-f", "-c", (root / "cupsd.conf").string(), "-s", (root / "cups-files.conf").string()},
                    root / "log/cupsd");
    ASSERT_TRUE(waitFor([&] { return unixSocketAccepts(socket); })) << readWhole(root / "log/error_log");
}

void PrintServerFixture::stopServer() {
    stop(cupsd_);
    fs::remove(socket);
}

void PrintServerFixture::startPrinter() {
    printerPort = freePort();
    printer_ = launch({"ippeveprinter", "-n", "localhost", "-p", std::to_string(printerPort), "-r", "off", "-d",
                       (root / "printer").string(), "-c", (root / "print.sh").string(), "-f", "application/pdf",
                       "Bridge Test Printer"},
                      root / "log/printer");
    const sockaddr_in address = loopback(printerPort);
    ASSERT_TRUE(waitFor([&] {
        return connects(reinterpret_cast<const sockaddr*>(&address), sizeof address, AF_INET);
    })) << readWhole(root / "log/printer");
}

void PrintServerFixture::addQueue(const std::string& queue) {
    ASSERT_EQ(tool({"lpadmin", "-h", socket.string(), "-p", queue, "-E", "-v",
                    "ipp://127.0.0.1:" + std::to_string(printerPort) + "/ipp/print", "-m", "everywhere"}),
              0)
        << readWhole(root / "log/tools");
}

int PrintServerFixture::tool(std::vector<std::string> argv) {
    pid_t pid = launch(argv, root / "log/tools");
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void PrintServerFixture::printJobSaying(const std::string& lines) {
    static int jobs = 0;
    const fs::path job = root / ("job-" + std::to_string(++jobs) + ".pdf");
    // The printer takes only the formats it knows, by their first bytes.
    writeFile(job, "%PDF-1.4\n" + lines);
    ASSERT_EQ(tool({"lp", "-d", "test", "-o", "raw", job.string()}), 0) << readWhole(root / "log/tools");
}

pid_t PrintServerFixture::startBridge(std::vector<std::string> arguments) {
    std::vector<std::string> argv{ASSISTANT_BRIDGE_EXE};
    if (std::find(arguments.begin(), arguments.end(), "--assistant") == arguments.end())
        arguments.insert(arguments.begin(), {"--assistant", BRIDGE_START_RECORDER});
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    bridge_ = launch(argv, bridgeLogPath);
    return bridge_;
}

int PrintServerFixture::stopBridge() {
    if (bridge_ < 0) return -1;
    ::kill(bridge_, SIGTERM);
    int status = 0;
    ::waitpid(bridge_, &status, 0);
    bridge_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string PrintServerFixture::bridgeLog() const { return readWhole(bridgeLogPath); }

std::vector<RecordedStart> PrintServerFixture::starts() const {
    std::vector<RecordedStart> result;
    for (const std::string& line : split(readWhole(recordPath), '\n')) {
        std::vector<std::string> fields = split(line, '\t');
        if (fields.empty()) continue;
        result.push_back({fields.front(), std::vector<std::string>(fields.begin() + 1, fields.end())});
    }
    return result;
}

std::vector<std::string> PrintServerFixture::startedCommands() const {
    std::vector<std::string> commands;
    for (const RecordedStart& start : starts()) {
        std::string joined;
        for (const std::string& argument : start.arguments) joined += (joined.empty() ? "" : "|") + argument;
        commands.push_back(joined);
    }
    return commands;
}

bool PrintServerFixture::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

bool PrintServerFixture::waitForCommands(std::size_t count, std::chrono::milliseconds timeout) {
    return waitFor([&] { return starts().size() >= count; }, timeout);
}

pid_t PrintServerFixture::launch(const std::vector<std::string>& argv, const fs::path& output) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        if (!environment.contains(text.substr(0, text.find('=')))) variables.push_back(text);
    }
    for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
    std::vector<char*> envp, args;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> texts = argv;
    for (std::string& text : texts) args.push_back(text.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(error, 0) << argv[0] << ": " << std::strerror(error);
    return error == 0 ? pid : -1;
}

void PrintServerFixture::stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (::waitpid(pid, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    pid = -1;
}

}  // namespace assistant::testing
