// A private print server on this machine only: a cupsd of its own (configuration,
// spool, logs and socket in one folder), a simulated IPP printer on 127.0.0.1
// with the D-Bus system bus that it needs, and queues for it. Every process it
// starts gets `environment` (CUPS_SERVER at its socket among them). Failures to
// start throw std::runtime_error with the server's own words.
#pragma once

#include "testkit/wait_until.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assistant::testing {

class PrivatePrintServer {
public:
    // Writes the configurations into `root` (which must exist) and starts the bus.
    explicit PrivatePrintServer(std::filesystem::path root);
    ~PrivatePrintServer();
    PrivatePrintServer(const PrivatePrintServer&) = delete;
    PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

    void startServer();
    void stopServer();
    // SIGHUP: the server reads its configuration again and tells its subscribers it restarted.
    void reloadServer();
    // SIGSTOP or SIGCONT: a server that holds every connection open without an answer.
    void freezeServer(bool frozen);
    // SIGKILL: gone without a word, its socket left behind.
    void killServer();
    // The printer's print command writes the job's own lines on its stderr, where
    // the printer reads "STATE: +media-jam" lines.
    void startPrinter();
    void addQueue(const std::string& queue);
    // A job whose printing says these lines.
    void printJobSaying(const std::string& lines);
    // Runs a CUPS tool against the server; its exit status.
    int tool(const std::vector<std::string>& argv);
    // Starts a program with `environment`, its output and errors into `output`;
    // throws when it cannot be started.
    pid_t launch(const std::vector<std::string>& argv, const std::filesystem::path& output) const;
    int countInAccessLog(const std::string& text) const;
    // SIGTERM, then SIGKILL after 3 s.
    static void stop(pid_t& pid);

    std::filesystem::path root, socket;
    std::map<std::string, std::string> environment;
    int printerPort = 0;

private:
    pid_t dbus_ = -1, cupsd_ = -1, printer_ = -1;
    int jobs_ = 0;
};

using testkit::waitUntil;
std::string readWhole(const std::filesystem::path& path);

}  // namespace assistant::testing
