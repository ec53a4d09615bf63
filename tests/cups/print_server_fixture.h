// A private print server for the bridge's tests, on this machine only: a cupsd
// of its own (configuration, spool, logs and socket in a temporary folder), a
// simulated IPP printer on 127.0.0.1 with the D-Bus system bus it needs, and
// the queue "test" for it. The bridge runs with CUPS_SERVER at that socket and
// starts a recorder in place of the assistant.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assistant::testing {

// One start of the assistant as the recorder saw it.
struct RecordedStart {
    std::filesystem::path folder;
    std::vector<std::string> arguments;
};

class PrintServerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void startServer();
    void stopServer();
    void startPrinter();
    void addQueue(const std::string& queue);
    // Runs a CUPS tool against the private server; its exit status.
    int tool(std::vector<std::string> argv);
    // A job whose printing writes these lines on the printer's stderr ("STATE: +media-jam").
    void printJobSaying(const std::string& lines);

    pid_t startBridge(std::vector<std::string> arguments = {});
    // SIGTERM, as a session's end sends it; the bridge's exit code.
    int stopBridge();
    std::string bridgeLog() const;

    std::vector<RecordedStart> starts() const;
    std::vector<std::string> startedCommands() const;
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool waitForCommands(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    static std::string readWhole(const std::filesystem::path& path);

    bool serverFirst = true;  // else the test starts the server itself
    std::filesystem::path root, socket, runtimeFolder, recordPath, bridgeLogPath;
    std::map<std::string, std::string> environment;  // of every process started here
    int printerPort = 0;

    pid_t launch(const std::vector<std::string>& argv, const std::filesystem::path& output);
    static void stop(pid_t& pid);

private:
    pid_t dbus_ = -1, cupsd_ = -1, printer_ = -1, bridge_ = -1;
};

}  // namespace assistant::testing
