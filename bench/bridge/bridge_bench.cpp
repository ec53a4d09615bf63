// The bridge's cost on a private print server: the time from a printer's state
// change (a pause or a resume, made locally) to the start of the assistant, and
// its cost at rest, beside a plain C program that makes the same subscription
// and the same 250 ms poll and starts the same program on every batch. Both run
// at once and see the same changes, so each round is measured interleaved.
// Prints one row per figure: name, the bridge's value, the baseline's, the unit,
// tab-separated.  usage: bridge_bench [--quick]
#include "private_print_server.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using assistant::testing::PrivatePrintServer;
using assistant::testing::readWhole;
using assistant::testing::waitUntil;
using namespace std::chrono_literals;

std::int64_t monotonicNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

std::vector<std::int64_t> stamps(const fs::path& path) {
    std::vector<std::int64_t> result;
    std::istringstream lines(readWhole(path));
    for (std::string line; std::getline(lines, line);) result.push_back(std::stoll(line));
    return result;
}

// The time the process has run on a CPU, to the nanosecond (the clock ticks of
// /proc/PID/stat are too coarse for a process that sleeps nearly all the time).
double cpuMs(pid_t pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double nanoseconds = 0;
    schedstat >> nanoseconds;
    return nanoseconds / 1e6;
}

double residentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

void row(const char* figure, double value, double baseline, const char* unit) {
    std::printf("%s\t%.2f\t%.2f\t%s\n", figure, value, baseline, unit);
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int rounds = quick ? 6 : 50;
    const auto rest = quick ? 2s : 30s;
    const fs::path root = fs::temp_directory_path() / ("bridge-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "xdg");
    fs::permissions(root / "xdg", fs::perms::owner_all);
    int status = 0;
    try {
        PrivatePrintServer server(root);
        server.startServer();
        server.startPrinter();
        server.addQueue("test");
        server.environment["XDG_RUNTIME_DIR"] = (root / "xdg").string();
        server.environment["BRIDGE_BENCH_STAMPS"] = (root / "bridge-stamps").string();
        pid_t bridge = server.launch({ASSISTANT_BRIDGE_EXE, "--assistant", BRIDGE_START_STAMP}, root / "bridge.log");
        server.environment["BRIDGE_BENCH_STAMPS"] = (root / "baseline-stamps").string();
        pid_t baseline = server.launch({BRIDGE_POLL_BASELINE, BRIDGE_START_STAMP}, root / "baseline.log");
        if (!waitUntil([&] { return server.countInAccessLog("Get-Notifications successful-ok") >= 2; }))
            throw std::runtime_error("the bridge and the baseline did not subscribe");

        std::vector<double> bridgeMs, baselineMs;
        std::mt19937 random(20261220);
        std::uniform_int_distribution<int> spacing(100, 400);
        for (int i = 0; i < rounds; ++i) {
            const std::size_t before = stamps(root / "bridge-stamps").size();
            const std::size_t baseBefore = stamps(root / "baseline-stamps").size();
            if (server.tool({i % 2 == 0 ? "cupsdisable" : "cupsenable", "test"}) != 0)
                throw std::runtime_error("cupsdisable/cupsenable failed");
            // The change is made once the tool has had its answer.
            const std::int64_t changed = monotonicNs();
            if (!waitUntil([&] {
                    return stamps(root / "bridge-stamps").size() > before &&
                           stamps(root / "baseline-stamps").size() > baseBefore;
                }, 5s))
                throw std::runtime_error("a change did not reach both");
            bridgeMs.push_back(static_cast<double>(stamps(root / "bridge-stamps")[before] - changed) / 1e6);
            baselineMs.push_back(static_cast<double>(stamps(root / "baseline-stamps")[baseBefore] - changed) / 1e6);
            std::this_thread::sleep_for(std::chrono::milliseconds(spacing(random)));
        }
        row("bridge: state change to the assistant's start, median", percentile(bridgeMs, 0.5),
            percentile(baselineMs, 0.5), "ms");
        row("bridge: state change to the assistant's start, p95", percentile(bridgeMs, 0.95),
            percentile(baselineMs, 0.95), "ms");

        const double bridgeCpu = cpuMs(bridge), baselineCpu = cpuMs(baseline);
        std::this_thread::sleep_for(rest);
        const double minutes = std::chrono::duration<double>(rest).count() / 60.0;
        row("bridge: CPU at rest per minute", (cpuMs(bridge) - bridgeCpu) / minutes,
            (cpuMs(baseline) - baselineCpu) / minutes, "ms");
        row("bridge: resident memory at rest", residentMiB(bridge), residentMiB(baseline), "MiB");
        PrivatePrintServer::stop(bridge);
        PrivatePrintServer::stop(baseline);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bridge_bench: %s\n", error.what());
        status = 1;
    }
    fs::remove_all(root);
    return status;
}
