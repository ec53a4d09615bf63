// What the bench table is measured with: programs started as processes, their
// cost, interleaved rounds and their medians.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start);
double median(std::vector<double> values);
double percentile(std::vector<double> values, double fraction);
// The median of the ratios of the runs made in the same round: each round's two
// runs lie side by side, so their ratio leaves out how busy the machine was then.
double medianRatio(const std::vector<double>& ours, const std::vector<double>& theirs);

// The programs of this build, found beside the bench table.
struct Programs {
    fs::path headless, desktop, tinyStatic, measureExec, plainHandOff, lineSplitter, substringLoop, qtMinimalWindow,
        qtListFill, consoleFill, bridgeBench;
};

// What one run of a program to its end cost (measure_exec's figures).
struct Cost {
    double wallMs = 0, cpuMs = 0, peakMiB = 0;
    int status = -1;
};
// environment: NAME=VALUE for this run only, beside the bench's own.
Cost runToEnd(const Programs& programs, const fs::path& folder, const std::vector<std::string>& command,
              const std::vector<std::string>& environment = {});
// The program's standard output, run to its end.
std::string outputOf(const std::vector<std::string>& command);

// A started process, killed with its end if it still runs.
class Process {
public:
    Process(const fs::path& folder, const std::vector<std::string>& command, const std::vector<std::string>& environment = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    Clock::time_point started() const { return started_; }
    int wait();
    double cpuMs() const;          // user and system time so far, of the threads it has now
    std::map<pid_t, double> cpuMsByThread() const;
    double residentMiB() const;    // VmRSS now
    double peakResidentMiB() const;  // VmHWM: the peak since its exec
    // The file on which the process holds a lock (its instance marker); empty when none.
    std::string lockedFile() const;

private:
    pid_t pid_ = -1;
    Clock::time_point started_;
    bool waited_ = false;
};

// The CPU time that processes spend over a span. A thread that ends within the
// span (Qt's pooled threads end when idle) keeps what it was last seen to use.
class CpuSpan {
public:
    explicit CpuSpan(std::vector<const Process*> processes);
    // Looks again; call it often (every second) so that a thread's last use is close to its end.
    void sample();
    // Each process's time since the span began, in the order given.
    std::vector<double> spentMs() const;

private:
    std::vector<const Process*> processes_;
    std::vector<std::map<pid_t, double>> first_, last_;
};

// A folder of its own, removed with everything in it.
class TempFolder {
public:
    explicit TempFolder(const std::string& stem);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A copy of a built program folder (the program, its modules and pictures) under
// a name of its own, so that its instance marker meets no other run's.
struct ProgramCopy {
    fs::path exe;
    std::string name;
};
ProgramCopy copyProgram(const fs::path& exe, const fs::path& into, const std::string& name);

// Waits until the file holds the text; false after timeoutMs.
bool waitForText(const fs::path& file, const std::string& text, int timeoutMs);

}  // namespace bench
