// The bridge's rows: bridge/bridge_bench measures them on a private print
// server, beside a plain C program with the same subscription and poll, and
// prints one tab-separated line per figure (name, value, baseline, unit).
#include "bench_table.h"

#include <sstream>
#include <stdexcept>

namespace bench {

void addBridgeRows(const Programs& programs, const Settings& settings, Table& table) {
    std::vector<std::string> command{programs.bridgeBench.string()};
    if (settings.quick) command.push_back("--quick");
    std::istringstream lines(outputOf(command));
    int rows = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string figure, value, baseline, unit;
        if (!std::getline(fields, figure, '\t') || !std::getline(fields, value, '\t') ||
            !std::getline(fields, baseline, '\t') || !std::getline(fields, unit))
            continue;
        const double bridge = std::stod(value), yardstick = std::stod(baseline);
        const std::string suffix = " " + unit;
        table.add({figure, value + suffix, baseline + suffix, yardstick > 0 ? ratioText(bridge / yardstick) : "n/a",
                   "-", std::nullopt});
        ++rows;
    }
    if (rows == 0) throw std::runtime_error("bridge_bench printed no figures (see its stderr)");
}

}  // namespace bench
