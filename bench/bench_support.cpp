/*
 * Starts programs as processes and gathers their time, CPU and memory figures, either from the
 * line measure_exec prints for a finished run or from /proc while the process lives. Process keeps
 * a pid and reads its /proc entries afresh at each call, so a figure is as new as the call.
 * CpuSpan builds on cpuMsByThread: it takes a first reading when constructed, sample() updates the
 * last one, and spentMs() subtracts the two. The medians all come down to percentile.
 */
#include "bench_support.h"

#include "testkit/child_process.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace bench {
namespace {

// The text after the colon keeps its leading blanks, which atof skips. A process that is gone
// gives an empty string, which the callers turn into 0.
std::string statusField(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return line.substr(field.size() + 1);
    return {};
}

}  // namespace

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) { return percentile(std::move(values), 0.5); }

// Interpolates between the two nearest ranks: 10, 20, 30, 40 at 0.5 gives position 1.5, so 20 + 10
// * 0.5 = 25. No values give NAN, which the table shows as n/a.
double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const double position = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    // At fraction 1 the position is the last index, so the upper neighbour must be held inside the
    // vector.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
}

double medianRatio(const std::vector<double>& ours, const std::vector<double>& theirs) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size() && i < theirs.size(); ++i) ratios.push_back(ours[i] / theirs[i]);
    return median(ratios);
}

std::string outputOf(const std::vector<std::string>& command) {
    assistant::testkit::ChildOptions options;
    options.errors = "/dev/null";
    return assistant::testkit::runTool(command, options, std::chrono::hours(1)).out;
}

// The environment goes before the command because measure_exec takes leading NAME=VALUE arguments
// as variables and the first other one as the program.
Cost runToEnd(const Programs& programs, const fs::path& folder, const std::vector<std::string>& command,
              const std::vector<std::string>& environment) {
    std::vector<std::string> measured{programs.measureExec.string(), folder.string()};
    measured.insert(measured.end(), environment.begin(), environment.end());
    measured.insert(measured.end(), command.begin(), command.end());
    std::istringstream figures(outputOf(measured));
    double wallUs = 0, userUs = 0, systemUs = 0, peakKb = 0;
    Cost cost;
    // Only missing figures throw. A program that could not be executed still yields a Cost, with
    // status 127, or 126 when its folder could not be entered, so callers have to look at status.
    if (!(figures >> wallUs >> peakKb >> userUs >> systemUs >> cost.status)) throw std::runtime_error("measure_exec failed");
    cost.wallMs = wallUs / 1000;
    cost.cpuMs = (userUs + systemUs) / 1000;
    cost.peakMiB = peakKb / 1024;
    return cost;
}

// The clock is read in the initialiser, before the child is started, so times counted from
// started() include the creation of the process.
Process::Process(const fs::path& folder, const std::vector<std::string>& command, const std::vector<std::string>& environment)
    : started_(Clock::now()) {
    assistant::testkit::ChildOptions options;
    options.folder = folder;
    options.output = options.errors = "/dev/null";
    options.environment = assistant::testkit::environmentWith(assistant::testkit::variablesOf(environment));
    pid_ = assistant::testkit::startChild(command, options);
}

Process::~Process() {
    if (!waited_) assistant::testkit::killChild(pid_);
}

int Process::wait() {
    // Set first so that the destructor leaves the pid alone: once a child is reaped, its number
    // may belong to another process.
    waited_ = true;
    return assistant::testkit::waitChild(pid_);
}

// The scheduler's own count, in nanoseconds, summed over every thread: the
// clock ticks of /proc/PID/stat are too coarse for a process at rest.
std::map<pid_t, double> Process::cpuMsByThread() const {
    std::map<pid_t, double> spent;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpuNs = 0;
        // A thread that ended after the listing has no figure to read and is left out. The
        // folder's name is the thread id.
        if (schedstat >> onCpuNs) spent[std::atoi(task.path().filename().c_str())] = onCpuNs / 1e6;
    }
    return spent;
}

// Ended threads drop out of the sum, so a later call can return less than an earlier one; CpuSpan
// is the way to measure a difference.
double Process::cpuMs() const {
    double spent = 0;
    for (const auto& [thread, ms] : cpuMsByThread()) spent += ms;
    return spent;
}

// Only pointers are kept, so the processes must outlive the last sample(). Copying the first
// reading makes spentMs() zero until then.
CpuSpan::CpuSpan(std::vector<const Process*> processes) : processes_(std::move(processes)) {
    for (const Process* process : processes_) first_.push_back(process->cpuMsByThread());
    last_ = first_;
}

void CpuSpan::sample() {
    for (std::size_t i = 0; i < processes_.size(); ++i)
        for (const auto& [thread, ms] : processes_[i]->cpuMsByThread()) last_[i][thread] = ms;
}

std::vector<double> CpuSpan::spentMs() const {
    std::vector<double> spent;
    for (std::size_t i = 0; i < processes_.size(); ++i) {
        double total = 0;
        for (const auto& [thread, ms] : last_[i]) {
            // A thread missing from the first reading began within the span and counts from zero:
            // one going from 5 to 8 ms and a new one at 2 ms make 5 ms.
            const auto before = first_[i].find(thread);
            total += ms - (before == first_[i].end() ? 0 : before->second);
        }
        spent.push_back(total);
    }
    return spent;
}

double Process::residentMiB() const { return std::atof(statusField(pid_, "VmRSS").c_str()) / 1024; }

double Process::peakResidentMiB() const { return std::atof(statusField(pid_, "VmHWM").c_str()) / 1024; }

std::string Process::lockedFile() const {
    const std::string process = "/proc/" + std::to_string(pid_);
    for (const auto& entry : fs::directory_iterator(process + "/fdinfo")) {
        std::ifstream info(entry.path());
        const std::string text((std::istreambuf_iterator<char>(info)), std::istreambuf_iterator<char>());
        // The kernel lists a descriptor's locks in its fdinfo entry, and the link of the same
        // number under fd names the file. The first locked descriptor found is the answer.
        if (text.find("lock:") == std::string::npos) continue;
        std::error_code error;
        return fs::read_symlink(process + "/fd/" + entry.path().filename().string(), error).string();
    }
    return {};
}

TempFolder::TempFolder(const std::string& stem) {
    std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

ProgramCopy copyProgram(const fs::path& exe, const fs::path& into, const std::string& name) {
    fs::create_directories(into);
    for (const auto& entry : fs::directory_iterator(exe.parent_path())) {
        // Subfolders are not copied, and the program itself is left for last, when it is copied
        // under its new name.
        if (entry.path() == exe || !entry.is_regular_file()) continue;
        fs::copy_file(entry.path(), into / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    const fs::path copied = into / name;
    fs::copy_file(exe, copied, fs::copy_options::overwrite_existing);
    return {copied, name};
}

// Reads on from the last offset, so the file must only grow. Keeping all text seen finds a match
// split over two reads, such as "rea" and then "dy". The file may appear after the wait has begun.
bool waitForText(const fs::path& file, const std::string& text, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string seen;
    std::uintmax_t offset = 0;
    while (Clock::now() < deadline) {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            in.seekg(static_cast<std::streamoff>(offset));
            std::string more((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            offset += more.size();
            seen += more;
            if (seen.find(text) != std::string::npos) return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

}  // namespace bench
