// tarvikmon-bridge: in the user's session, watches the print server's printers
// and starts the assistant once per change of a printer's state reasons, as the
// printer's own status software does on Windows. Its only output is its log on
// stderr (the journal, under the systemd user unit).
#include "bridge/assistant_starter.h"
#include "bridge/bridge_session.h"
#include "bridge/cups_print_server.h"
#include "bridge/language_choice.h"
#include "bridge/session_lock.h"
#include "bridge/standard_options.h"
#include "bridge/working_folder.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace bridge = assistant::bridge;
namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: tarvikmon-bridge [--assistant PATH] [--lease SECONDS] | --help | --version\n"
    "Starts the assistant once per change of a printer's state reasons at the print server\n"
    "that CUPS_SERVER names (or the user's client.conf), in $XDG_RUNTIME_DIR/tarvikmon.\n"
    "  --assistant PATH  the assistant to start (default: tarvikmon of the locale's language)\n"
    "  --lease SECONDS   the lease of the subscription at the print server (default 300)\n";

// Written by the signal handler and read by the main loop, hence volatile and of a type that is
// written in one piece.
volatile std::sig_atomic_t stopRequested = 0;
// Null until runBridge has a server; set before the handlers are installed, so that the first
// signal already finds it.
bridge::CupsPrintServer* serverToCutShort = nullptr;

void requestStop(int) {
    stopRequested = 1;
    // A request may be waiting for a server that does not answer.
    if (serverToCutShort) serverToCutShort->cutShort();
}

void logLine(const std::string& text) {
    const std::string line = "tarvikmon-bridge: " + text + "\n";
    // The line goes out in one write without a stdio buffer, so it appears at once. A failed write
    // is ignored, as there is no other place to report it.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

class SteadyClock : public bridge::MonotonicClock {
public:
    std::int64_t nowMs() override {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        // Whole milliseconds: 5 s and 250999999 ns give 5250.
        return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
    }
};

struct Options {
    fs::path assistant;
    int leaseSeconds = 300;
};

// Gives nothing after logging what is wrong with the command line; main then prints the usage. An
// option given twice keeps its last value.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (bridge::answerStandardOption(option, "tarvikmon-bridge", kUsage)) std::exit(0);
        if (option != "--assistant" && option != "--lease") {
            logLine("unknown option " + std::string(option));
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            logLine(std::string(option) + " needs a value");
            return std::nullopt;
        }
        const char* value = argv[++i];
        if (option == "--assistant") {
            // Made absolute against the folder the bridge was started in, because the assistant is
            // started in another one.
            options.assistant = fs::absolute(value);
        } else {
            char* end = nullptr;
            const long seconds = std::strtol(value, &end, 10);
            // The number must fill the whole value: "60s" stops at the "s" and is refused. A
            // number too large for a long comes back as the largest long and fails the upper
            // limit.
            if (*value == '\0' || *end != '\0' || seconds < 1 || seconds > 86400) {
                logLine("--lease needs a number of seconds from 1 to 86400, not \"" + std::string(value) + "\"");
                return std::nullopt;
            }
            options.leaseSeconds = static_cast<int>(seconds);
        }
    }
    if (options.assistant.empty()) {
        // The link gives the real place of the running program, even when it was started through a
        // symbolic link or PATH. An unreadable link throws and ends the bridge with 1.
        options.assistant = bridge::assistantForLocale(fs::read_symlink("/proc/self/exe").parent_path(),
                                                       ASSISTANT_PROGRAM_LANGUAGE, bridge::LocaleVariables::fromEnvironment());
    }
    return options;
}

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = requestStop;  // without SA_RESTART: a signal cuts the sleep short
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
    // Writing to a connection that the server has closed then fails with EPIPE and does not kill
    // the bridge.
    std::signal(SIGPIPE, SIG_IGN);
}

void sleepMs(int milliseconds) {
    // nanosleep wants less than a whole second in its second field: 16250 ms becomes 16 s and
    // 250000000 ns.
    const timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    ::nanosleep(&pause, nullptr);
}

int runBridge(const Options& options) {
    const fs::path folder = bridge::prepareAssistantWorkingFolder();
    // Held in a local until the function returns, so the lock covers the whole loop and the
    // cancelling after it.
    const std::optional<bridge::SessionLock> lock = bridge::SessionLock::take(folder / "tarvikmon-bridge.lock");
    if (!lock) {
        logLine("another bridge already runs for this user; this one ends");
        // Not a failure: the bridge that holds the lock does the work.
        return 0;
    }
    bridge::CupsPrintServer server;
    serverToCutShort = &server;
    catchStopSignals();
    bridge::AssistantStarter starter(options.assistant, folder);
    SteadyClock clock;
    // Only the lease is set here; the polling and retry times keep their defaults.
    bridge::BridgeSession session(server, starter, clock, logLine, {.leaseSeconds = options.leaseSeconds});
    while (!stopRequested) {
        const int wait = session.step();
        // Once per round, so that an assistant that has ended does not stay a zombie for long.
        starter.reapFinished();
        // Asked again because the signal may have come during the step; the wait, up to 16 s in a
        // back-off, is then left out.
        if (!stopRequested) sleepMs(wait);
    }
    // Comes before the pointer is cleared, and while the server object still exists, because it
    // sends the cancel request through it.
    session.end();
    serverToCutShort = nullptr;
    return 0;
}

}  // namespace

// Exit status 2 means a wrong command line, 1 an exception that nothing below dealt with, and 0 a
// requested stop or a bridge that was already running.
int main(int argc, char** argv) {
    try {
        const std::optional<Options> options = parseOptions(argc, argv);
        if (!options) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        return runBridge(*options);
    } catch (const std::exception& error) {
        logLine(error.what());
        return 1;
    }
}
