// A later start: a process that finds the resident instance, posts its command
// and ends, beside a small static program that does nothing and beside the same
// hand-over written in plain C.
#include "bench_table.h"
#include "content_fixture.h"

#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace bench {
namespace {

constexpr double kMaxWallRatio = 1.25;
constexpr double kMaxPeakMiB = 1.0;

// The later start must cost the same in every locale: the character sets that
// the program's text meets, where they are installed.
std::vector<std::string> installedLocales() {
    std::vector<std::string> locales;
    for (const char* name : {"C", "C.UTF-8", "en_US.ISO-8859-1", "ja_JP.EUC-JP"}) {
        if (const locale_t handle = ::newlocale(LC_ALL_MASK, name, nullptr)) {
            ::freelocale(handle);
            locales.push_back(name);
        }
    }
    return locales;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string result;
    for (const std::string& text : texts) result += (result.empty() ? "" : ", ") + text;
    return result;
}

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
    std::vector<double> wall, cpu, peak;
    void add(const Cost& cost) {
        if (cost.status != 0) throw std::runtime_error("a measured run failed");
        wall.push_back(cost.wallMs);
        cpu.push_back(cost.cpuMs);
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
    const std::vector<std::string> locales = installedLocales();
    // Every locale's runs together give the time; each its own peak, of which the largest counts.
    Samples ours, small, plain;
    std::vector<Samples> byLocale(locales.size());
    const int rounds = settings.rounds(200, 5);
    const auto later = [&](std::size_t locale) {
        const Cost cost = runToEnd(programs, resident.folder(), laterStart, {"LC_ALL=", "LANG=" + locales[locale]});
        ours.add(cost);
        byLocale[locale].add(cost);
    };
    for (int round = 0; round < rounds; ++round) {
        // The order turns each round, so that neither side always runs first.
        const std::size_t locale = static_cast<std::size_t>(round / 2) % locales.size();
        if (round % 2 == 0) {
            later(locale);
            small.add(runToEnd(programs, resident.folder(), tiny));
            plain.add(runToEnd(programs, resident.folder(), plainHandOff));
        } else {
            plain.add(runToEnd(programs, resident.folder(), plainHandOff));
            small.add(runToEnd(programs, resident.folder(), tiny));
            later(locale);
        }
    }
    const double wall = median(ours.wall), tinyWall = median(small.wall), plainWall = median(plain.wall);
    const double cpu = median(ours.cpu), tinyCpu = median(small.cpu);
    // Each round's two runs lie side by side, so their ratio leaves out how busy the machine was then.
    const double wallRatio = medianRatio(ours.wall, small.wall), cpuRatio = medianRatio(ours.cpu, small.cpu);
    table.add({"later start, wall (" + build + ")", milliseconds(wall), milliseconds(tinyWall) + " static no-op",
               ratioText(wallRatio), "at most 1.25", wallRatio <= kMaxWallRatio});
    table.add({"later start, CPU (" + build + ")", milliseconds(cpu), milliseconds(tinyCpu) + " static no-op",
               ratioText(cpuRatio), "-", std::nullopt});
    table.add({"later start beside the hand-over in plain C (" + build + ")", milliseconds(wall),
               milliseconds(plainWall) + " plain C", ratioText(wall / plainWall), "-", std::nullopt});
    double peak = 0;
    for (const Samples& samples : byLocale) peak = std::max(peak, median(samples.peak));
    table.add({"later start, peak memory, largest of " + joined(locales) + " (" + build + ")", mebibytes(peak),
               mebibytes(median(small.peak)) + " static no-op", ratioText(peak / median(small.peak)),
               "at most 1 MiB", peak <= kMaxPeakMiB});
}

}  // namespace

void addHandOffRows(const Programs& programs, const Settings& settings, Table& table) {
    measureBuild(programs, settings, table, programs.headless, "headless");
    if (fs::exists(programs.desktop)) measureBuild(programs, settings, table, programs.desktop, "desktop");
}

}  // namespace bench
