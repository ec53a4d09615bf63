// Runs a real build of the program as real processes in a temporary folder of
// its own, under a name of its own, so that tests never meet each other's
// instance. The headless program by default; a suite may start another build.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace assistant::testing {

// Where a start runs: its current directory (the fixture's root when empty) and
// the file that takes its standard error (inherited when empty).
struct LaunchOptions {
    std::filesystem::path folder;
    std::filesystem::path errors;
};

// One line of the window trace, its flat fields as text.
using TraceEvent = std::map<std::string, std::string>;

// Every command "<prefix><n>" of each prefix once, n from 0 to each - 1, in that order.
::testing::AssertionResult eachOnceInOrder(const std::vector<std::string>& run, const std::vector<std::string>& prefixes,
                                           int each);

class ProgramFixture : public ::testing::Test {
protected:
    // The headless program, with the log switched on.
    ProgramFixture();
    // The built executable given, with every file beside it, the help folder
    // beside its folder and the log file only when `logging`.
    ProgramFixture(std::filesystem::path program, bool logging);

    void SetUp() override;
    void TearDown() override;

    // Starts the program with arguments, from the folder `root` unless told; gives its pid.
    pid_t launch(const std::vector<std::string>& arguments, const LaunchOptions& options = {});
    // Waits for a process to end; its exit code, or nothing after the timeout.
    std::optional<int> waitExit(pid_t pid, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    std::optional<int> runToEnd(const std::vector<std::string>& arguments) { return waitExit(launch(arguments)); }

    std::vector<std::string> logTexts() const;
    int countLogged(const std::string& text) const;
    // The commands carried out, in the order the log shows them.
    std::vector<std::string> commandsRun() const;
    // A batch of commands "<prefix>0" to "<prefix><count - 1>", waiting for the next resident.
    void leaveInMailbox(const std::string& prefix, int count) const;
    std::vector<TraceEvent> trace() const;
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool traceHas(const TraceEvent& wanted) const;
    // How many lines of the trace carry every field of `wanted`.
    int traceCount(const TraceEvent& wanted) const;
    void writeContent(const std::string& text) const;
    // A user's action for the resident instance (see src/app/headless_input.h).
    void act(const std::string& line) const;
    static std::string readWhole(const std::filesystem::path& path);

    std::filesystem::path program;   // what SetUp copies; a suite may change it before SetUp
    std::vector<std::string> launcher;  // what runs the program, when it does not run by itself (Wine)
    std::filesystem::path executable;   // the copy that every start runs
    bool logging;
    std::filesystem::path root;      // the current directory of every start
    std::filesystem::path appFolder;
    std::string name;                // the executable's name, and so its instance name
    std::filesystem::path logPath, tracePath, mailboxPath, inputPath;
    std::map<std::string, std::string> environment;  // more variables for every start
    // Killed at the end of the test. launch() and waitExit() may be called from
    // several threads at once (posters), so they touch it under startedLock.
    std::vector<pid_t> started;
    std::mutex startedLock;
};

}  // namespace assistant::testing
