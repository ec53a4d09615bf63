// Child processes for the tests, the bench and the tools that drive real
// programs: started without a shell, from a folder, with an environment laid
// over this process's own, their output into a file or a pipe.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assistant::testkit {

using Variables = std::map<std::string, std::string>;

// This process's environment with `changes` laid over it; a variable whose name
// begins with one of `dropped` is left out unless `changes` sets it.
std::vector<std::string> environmentWith(const Variables& changes, const std::vector<std::string>& dropped = {});

struct ChildOptions {
    std::filesystem::path folder;  // the current directory; this process's when empty
    // Standard output and error are appended to these files (the same file may
    // take both); inherited when empty, unless a descriptor is given instead.
    std::filesystem::path output, errors;
    int outputDescriptor = -1;
    int descriptor3 = -1;     // handed on as descriptor 3 (Xvfb's -displayfd)
    bool noInput = false;     // standard input from /dev/null
    bool ownGroup = false;    // a process group of its own, so that its children end with it
    std::optional<std::vector<std::string>> environment;  // "KEY=value" each; this process's when unset
};

// Starts argv[0], looked up on PATH when it holds no slash. Throws when it cannot
// be started, so that no pid of -1 (every process of the user, to kill) is handed on.
pid_t startChild(const std::vector<std::string>& argv, const ChildOptions& options = {});

// The exit code (128 + the signal for a killed one); nothing once the timeout passed.
std::optional<int> waitChild(pid_t pid, std::chrono::milliseconds timeout);
// The same, however long it takes.
int waitChild(pid_t pid);
// Kills the child and reaps it.
void killChild(pid_t pid);
// Sends `signal` (to the child's whole group with `wholeGroup`, for one started
// with ownGroup) and waits `grace` for its end; kills it after that. Its exit
// code, nothing when it had to be killed.
std::optional<int> stopChild(pid_t pid, std::chrono::milliseconds grace, int signal = SIGTERM,
                             bool wholeGroup = false);

struct ToolResult {
    int status = -1;  // exit code, or -1 when the tool could not be run or hung
    std::string out;  // its standard output
};

// "KEY=value" each, as a map.
Variables variablesOf(const std::vector<std::string>& assignments);

// Runs a program to its end with changes to the environment ("KEY=value" each)
// and gives its standard output; one that prints nothing for `timeout` is killed.
ToolResult runTool(const std::vector<std::string>& argv, const std::vector<std::string>& changes = {},
                   std::chrono::milliseconds timeout = std::chrono::seconds(30));
// The same with the child's own options (its folder, environment, errors); its
// standard output is the pipe read here.
ToolResult runTool(const std::vector<std::string>& argv, ChildOptions options, std::chrono::milliseconds timeout);

// Whether a program of this name is on PATH.
bool isInstalled(const std::string& program);

}  // namespace assistant::testkit
