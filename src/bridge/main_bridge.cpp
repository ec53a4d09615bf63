// tarvikmon-bridge: in the user's session, watches the print server's printers
// and starts the assistant once per change of a printer's state reasons, as the
// printer's own status software does on Windows. Its only output is its log on
// stderr (the journal, under the systemd user unit).
#include "bridge/assistant_starter.h"
#include "bridge/bridge_session.h"
#include "bridge/cups_print_server.h"
#include "bridge/session_lock.h"
#include "bridge/working_folder.h"

#include <unistd.h>

#include <csignal>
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
    "usage: tarvikmon-bridge [--assistant PATH] [--lease SECONDS]\n"
    "  --assistant PATH  the assistant to start (default: tarvikmon beside this program)\n"
    "  --lease SECONDS   the lease of the subscription at the print server (default 300)\n";

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

void logLine(const std::string& text) {
    const std::string line = "tarvikmon-bridge: " + text + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

class SteadyClock : public bridge::MonotonicClock {
public:
    std::int64_t nowMs() override {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
    }
};

struct Options {
    fs::path assistant;
    int leaseSeconds = 300;
};

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const char* value = argv[++i];
        if (option == "--assistant") {
            options.assistant = fs::absolute(value);
        } else if (option == "--lease") {
            char* end = nullptr;
            const long seconds = std::strtol(value, &end, 10);
            if (*end != '\0' || seconds < 1 || seconds > 86400) return std::nullopt;
            options.leaseSeconds = static_cast<int>(seconds);
        } else {
            return std::nullopt;
        }
    }
    if (options.assistant.empty()) options.assistant = fs::read_symlink("/proc/self/exe").parent_path() / "tarvikmon";
    return options;
}

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = requestStop;  // without SA_RESTART: a signal cuts the sleep short
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

void sleepMs(int milliseconds) {
    const timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    ::nanosleep(&pause, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        ::write(STDERR_FILENO, kUsage, std::char_traits<char>::length(kUsage));
        return 2;
    }
    fs::path folder;
    try {
        folder = bridge::prepareAssistantWorkingFolder();
    } catch (const std::exception& error) {
        logLine(error.what());
        return 1;
    }
    const std::optional<bridge::SessionLock> lock = bridge::SessionLock::take(folder / "tarvikmon-bridge.lock");
    if (!lock) {
        logLine("another bridge already runs for this user; this one ends");
        return 0;
    }
    catchStopSignals();

    bridge::CupsPrintServer server;
    bridge::AssistantStarter starter(options->assistant, folder, logLine);
    SteadyClock clock;
    bridge::BridgeSession session(server, starter, clock, logLine, {.leaseSeconds = options->leaseSeconds});
    while (!stopRequested) {
        const int wait = session.step();
        starter.reapFinished();
        if (!stopRequested) sleepMs(wait);
    }
    session.end();
    return 0;
}
