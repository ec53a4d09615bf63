// A later start: a process that finds the resident instance, posts its command
// and ends, beside a small static program that does nothing and beside the same
// hand-over written in plain C.
#include "bench_table.h"
#include "content_fixture.h"

#include <stdexcept>
#include <unistd.h>

namespace bench {
namespace {

constexpr double kMaxWallRatio = 2.0;
constexpr double kMaxPeakMiB = 3.0;

// A resident instance in a folder of its own, showing its front panel, for the life of the rows.
class Resident {
public:
    Resident(const fs::path& exe, const std::string& name) : folder_("assistant-bench") {
        program_ = copyProgram(exe, folder_.path(), name);
        writeContentFile(folder_.path() / (name + ".txt"), 1, 1);
        const fs::path trace = folder_.path() / "trace.jsonl";
        process_ = std::make_unique<Process>(folder_.path(), std::vector<std::string>{program_.exe.string()},
                                             std::vector<std::string>{"ASSISTANT_TRACE=" + trace.string(),
                                                                      "QT_QPA_PLATFORM=offscreen"});
        if (!waitForText(trace, "\"window\":\"frmMain\",\"event\":\"shown\"", 20000))
            throw std::runtime_error("the resident instance did not start");
    }
    const fs::path& folder() const { return folder_.path(); }
    const ProgramCopy& program() const { return program_; }
    const Process& process() const { return *process_; }

private:
    TempFolder folder_;
    ProgramCopy program_;
    std::unique_ptr<Process> process_;
};

struct Samples {
    std::vector<double> wall, peak;
    void add(const Cost& cost) {
        if (cost.status != 0) throw std::runtime_error("a measured run failed");
        wall.push_back(cost.wallMs);
        peak.push_back(cost.peakMiB);
    }
};

void measureBuild(const Programs& programs, const Settings& settings, Table& table, const fs::path& exe,
                  const std::string& build) {
    const Resident resident(exe, "bench" + build + std::to_string(::getpid()));
    const std::string marker = resident.process().lockedFile();
    const std::vector<std::string> laterStart{resident.program().exe.string(), "BENCH_NO_SUCH_CODE"};
    const std::vector<std::string> plainHandOff{programs.plainHandOff.string(), marker.empty() ? "-" : marker,
                                                (resident.folder() / (resident.program().name + ".tmp")).string(),
                                                "|BENCH_NO_SUCH_CODE"};
    const std::vector<std::string> tiny{programs.tinyStatic.string()};
    const std::vector<std::string> dynamic{programs.tinyDynamic.string()};
    Samples ours, small, plain, shared;
    const int rounds = settings.rounds(200, 5);
    for (int round = 0; round < rounds; ++round) {
        // The order turns each round, so that neither side always runs first.
        if (round % 2 == 0) {
            ours.add(runToEnd(programs, resident.folder(), laterStart));
            small.add(runToEnd(programs, resident.folder(), tiny));
            plain.add(runToEnd(programs, resident.folder(), plainHandOff));
            shared.add(runToEnd(programs, resident.folder(), dynamic));
        } else {
            shared.add(runToEnd(programs, resident.folder(), dynamic));
            plain.add(runToEnd(programs, resident.folder(), plainHandOff));
            small.add(runToEnd(programs, resident.folder(), tiny));
            ours.add(runToEnd(programs, resident.folder(), laterStart));
        }
    }
    const double wall = median(ours.wall), tinyWall = median(small.wall), plainWall = median(plain.wall);
    const double peak = median(ours.peak);
    table.add({"later start, wall (" + build + ")", milliseconds(wall), milliseconds(tinyWall) + " small static program",
               ratioText(wall / tinyWall), "at most 2", wall / tinyWall <= kMaxWallRatio});
    table.add({"later start beside the hand-over in plain C (" + build + ")", milliseconds(wall),
               milliseconds(plainWall) + " plain C", ratioText(wall / plainWall), "-", std::nullopt});
    const double sharedWall = median(shared.wall);
    // The desktop build must link the C library shared, to open its window module.
    if (build == "desktop")
        table.add({"small program linked with the shared C library, wall", milliseconds(sharedWall),
                   milliseconds(tinyWall) + " small static program", ratioText(sharedWall / tinyWall), "-", std::nullopt});
    table.add({"later start, peak memory (" + build + ")", mebibytes(peak),
               mebibytes(median(small.peak)) + " small static program", ratioText(peak / median(small.peak)),
               "at most 3 MiB", peak <= kMaxPeakMiB});
}

}  // namespace

void addHandOffRows(const Programs& programs, const Settings& settings, Table& table) {
    measureBuild(programs, settings, table, programs.headless, "headless");
    if (fs::exists(programs.desktop)) measureBuild(programs, settings, table, programs.desktop, "desktop");
}

}  // namespace bench
