// A later start of the Windows program under Wine beside the least that one can
// do there (FindWindowExA and one append), by bench/wine_later_start.sh in the
// Windows build that ./go bench makes beside the Linux one.
#include "bench_table.h"

#include <iostream>
#include <sstream>
#include <stdexcept>

namespace bench {
namespace {

constexpr double kMaxRatio = 1.2;

}  // namespace

void addWineRows(const Programs&, const Settings& settings, Table& table) {
    const std::string build = ASSISTANT_WINDOWS_BUILD_DIR;
    if (build.empty()) throw std::runtime_error("no Windows build (configure with -DASSISTANT_WINDOWS_BUILD_DIR)");
    const std::string output = outputOf({"/bin/bash", ASSISTANT_WINE_LATER_START, build,
                                         std::to_string(settings.rounds(100, 5))});
    const std::size_t at = output.rfind("figures ");
    double program = 0, baseline = 0;
    int failed = 0, yardstickFailed = 0;
    if (at == std::string::npos ||
        !(std::istringstream(output.substr(at + 8)) >> program >> baseline >> failed >> yardstickFailed) ||
        baseline <= 0)
        throw std::runtime_error("the Wine run gave no figures: " + output);
    const double ratio = program / baseline;
    const std::string failures = failed ? " (" + std::to_string(failed) + " runs failed)" : "";
    if (failed || yardstickFailed) std::cout << output;
    table.add({"later start under Wine, wall", milliseconds(program / 1000) + failures,
               milliseconds(baseline / 1000) + " FindWindowExA and one append", ratioText(ratio), "at most 1.2",
               ratio <= kMaxRatio && failed == 0});
}

}  // namespace bench
