/*
 * Sets up a folder, a print server and the bridge for one test, and reads back what the bridge did
 * from files. SetUp builds the folder and the server, whose environment then carries the runtime
 * folder and the record path to processes launched later. The bridge's stderr goes to its log, and
 * the recorder's file tells which commands were started with which arguments. The waiting methods
 * poll these files and the server's access log, since the bridge runs as a separate process.
 * TearDown stops the bridge before the server, and deletes the folder only when the test passed.
 */
#include "print_server_fixture.h"

#include "testkit/child_process.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace assistant::testing {
namespace fs = std::filesystem;

namespace {

// Empty parts in the middle are kept, but a separator at the end adds none: "a\n\nb\n" gives "a",
// "" and "b". Empty text gives no parts.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

}  // namespace

void PrintServerFixture::SetUp() {
    // Short: the socket's path must fit a sockaddr_un. One per test, so that a failed
    // test's folder is still there after the tests that follow it in the same process.
    static int tests = 0;
    root = fs::temp_directory_path() / ("bridge-" + std::to_string(::getpid()) + "-" + std::to_string(++tests));
    // An earlier process with the same id may have left a folder of this name behind.
    fs::remove_all(root);
    runtimeFolder = root / "xdg";
    fs::create_directories(runtimeFolder);
    fs::permissions(runtimeFolder, fs::perms::owner_all);
    recordPath = root / "starts.txt";
    bridgeLogPath = root / "bridge.log";
    // A throw here ends SetUp at once, so the lines below never use a null server.
    ASSERT_NO_THROW(server = std::make_unique<PrivatePrintServer>(root));
    // Set before cupsd and the bridge are launched; the bus is already running and does not get
    // these two.
    server->environment["XDG_RUNTIME_DIR"] = runtimeFolder.string();
    server->environment["BRIDGE_START_RECORD"] = recordPath.string();
    if (serverFirst) startServerWithQueue();
}

void PrintServerFixture::startServerWithQueue() {
    try {
        server->startServer();
        server->startPrinter();
        server->addQueue("test");
    } catch (const std::exception& error) {
        // This returns from this function only. Called from SetUp, the recorded failure makes
        // GoogleTest skip the test's body, while TearDown still runs.
        FAIL() << error.what();
    }
}

void PrintServerFixture::TearDown() {
    stopBridge();
    // The server's processes write into the folder, so they must end before it is removed.
    server.reset();
    if (HasFailure()) {
        std::cerr << "bridge log:\n" << bridgeLog() << "kept for a look: " << root << "\n";
    } else {
        fs::remove_all(root);
    }
}

pid_t PrintServerFixture::startBridge(std::vector<std::string> arguments) {
    std::vector<std::string> argv{ASSISTANT_BRIDGE_EXE};
    // A test that passes its own "--assistant" keeps it; otherwise the recorder is put in front of
    // the test's arguments.
    if (std::find(arguments.begin(), arguments.end(), "--assistant") == arguments.end())
        arguments.insert(arguments.begin(), {"--assistant", BRIDGE_START_RECORDER});
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    bridge_ = server->launch(argv, bridgeLogPath);
    return bridge_;
}

int PrintServerFixture::stopBridge(std::chrono::milliseconds timeout) {
    const std::optional<int> code = testkit::stopChild(bridge_, timeout);
    bridge_ = -1;
    return code.value_or(-1);
}

std::string PrintServerFixture::bridgeLog() const { return readWhole(bridgeLogPath); }

std::vector<std::string> PrintServerFixture::bridgeLogLines() const {
    std::vector<std::string> lines = split(bridgeLog(), '\n');
    std::erase_if(lines, [](const std::string& line) { return !line.starts_with("tarvikmon-bridge: "); });
    return lines;
}

bool PrintServerFixture::waitSubscribed() {
    // A successful fetch of notifications needs a subscription, so its line in the access log
    // proves there is one. The whole log counts, including lines from a bridge started earlier in
    // the same test.
    return waitUntil([&] { return server->countInAccessLog("Get-Notifications successful-ok") > 0; });
}

// A record line holds the folder and then the arguments, separated by tabs: "/tmp/x\t--a\tb"
// becomes the folder "/tmp/x" with the arguments "--a" and "b".
std::vector<RecordedStart> PrintServerFixture::starts() const {
    std::vector<RecordedStart> result;
    for (const std::string& line : split(readWhole(recordPath), '\n')) {
        std::vector<std::string> fields = split(line, '\t');
        // An empty line has no fields, and front() on it would be undefined.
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

bool PrintServerFixture::waitForCommands(std::size_t count, std::chrono::milliseconds timeout) {
    // The count is the total since the test began, not the starts that follow this call.
    return waitUntil([&] { return starts().size() >= count; }, timeout);
}

}  // namespace assistant::testing
