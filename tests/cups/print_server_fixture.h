// The bridge's tests: a private print server with the queue "test", and the
// bridge run against it with CUPS_SERVER at its socket, starting a recorder in
// place of the assistant, in a runtime folder of its own.
#pragma once

#include "private_print_server.h"

#include <gtest/gtest.h>

#include <sys/types.h>

#include <filesystem>
#include <memory>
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

    // The server, the printer and the queue "test".
    void startServerWithQueue();

    pid_t startBridge(std::vector<std::string> arguments = {});
    // SIGTERM, as a session's end sends it; the bridge's exit code, or -1 when it had
    // to be killed after the timeout.
    int stopBridge(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    std::string bridgeLog() const;
    // The bridge's own lines of its log (a sanitizer may add its report to stderr).
    std::vector<std::string> bridgeLogLines() const;
    bool waitSubscribed();

    std::vector<RecordedStart> starts() const;
    // Each start's arguments, joined with "|".
    std::vector<std::string> startedCommands() const;
    bool waitForCommands(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    bool serverFirst = true;  // else the test starts the server itself
    std::filesystem::path root, runtimeFolder, recordPath, bridgeLogPath;
    std::unique_ptr<PrivatePrintServer> server;

private:
    pid_t bridge_ = -1;
};

}  // namespace assistant::testing
