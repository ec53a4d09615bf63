// Prints the bench table. usage: bench_table [--quick] [GROUP[:PART]...]
//   --quick  a few rounds at smaller sizes; no target is enforced
//   GROUP    only these rows: hand-over, content, desktop, bridge, size, wine
//   PART     of desktop: cold, rest, event or fill
// Without --quick the exit code says whether every target was met.
#include "bench_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <unistd.h>

namespace bench {
namespace {

// The format must take exactly one double. NAN, which percentile returns for no values, becomes
// n/a here.
std::string formatted(const char* format, double value) {
    if (std::isnan(value)) return "n/a";
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The two assistant programs come from paths fixed at build time, the helpers from the folder of
// the running bench, so those must be built into the same place. Whether they exist is not checked
// here.
Programs programsBeside(const fs::path& self) {
    const fs::path here = self.parent_path();
    Programs p;
    p.headless = ASSISTANT_HEADLESS_EXE;
    p.desktop = ASSISTANT_DESKTOP_EXE;
    p.tinyStatic = here / "tiny_static";
    p.measureExec = here / "measure_exec";
    p.plainHandOff = here / "plain_hand_off";
    p.lineSplitter = here / "line_splitter";
    p.substringLoop = here / "substring_loop";
    p.qtMinimalWindow = here / "qt_minimal_window";
    p.qtListFill = here / "qt_list_fill";
    p.consoleFill = here / "console_fill";
    p.bridgeBench = here / "bridge" / "bridge_bench";
    return p;
}

}  // namespace

std::string milliseconds(double value) { return formatted("%.2f ms", value); }
std::string mebibytes(double value) { return formatted("%.2f MiB", value); }
std::string ratioText(double value) { return formatted("%.2f", value); }
std::string countText(double value) { return formatted("%.0f", value); }

// Each row is echoed and flushed at once, so that a long run shows its progress before the whole
// table is printed at the end.
void Table::add(Row row) {
    std::cout << "  " << row.figure << ": " << row.value << std::endl;
    rows_.push_back(std::move(row));
}

// A row without a target counts as met, so only an explicit false fails the run.
bool Table::allMet() const {
    return std::all_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.pass.value_or(true); });
}

// Writes a Markdown table. The cells of a row are put together in the order of heads, so a new
// column has to be added in both places.
void Table::print(std::ostream& out) const {
    const std::vector<std::string> heads{"Figure", "Value", "Baseline, same run", "Ratio", "Target", "Result"};
    std::vector<std::vector<std::string>> cells;
    for (const Row& row : rows_)
        cells.push_back({row.figure, row.value, row.baseline, row.ratio, row.target,
                         row.pass ? (*row.pass ? "pass" : "MISS") : "-"});
    out << "|";
    for (const std::string& head : heads) out << ' ' << head << " |";
    out << "\n|";
    for (std::size_t i = 0; i < heads.size(); ++i) out << "---|";
    out << "\n";
    for (const auto& line : cells) {
        out << "|";
        for (const std::string& cell : line) {
            out << ' ';
            // A bar inside a cell would split it.
            for (const char c : cell) out << (c == '|' ? "\\|" : std::string(1, c));
            out << " |";
        }
        out << "\n";
    }
}

}  // namespace bench

// Reads all arguments before any group runs, since every group gets the same settings. Rows
// collect in one table, which decides the exit code.
int main(int argc, char** argv) {
    bench::Settings settings;
    std::vector<std::string> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--quick") {
            settings.quick = true;
        } else if (const auto colon = argument.find(':'); colon != std::string::npos) {
            // For example, "desktop:cold" chooses the group "desktop" and sets the part to "cold",
            // which the groups can ask about through Settings::wants.
            chosen.push_back(argument.substr(0, colon));
            settings.part = argument.substr(colon + 1);
        } else {
            chosen.push_back(argument);
        }
    }
    // Resolving the link gives the absolute path of the running program, whatever the working
    // folder or the way it was called.
    const bench::Programs programs = bench::programsBeside(bench::fs::canonical("/proc/self/exe"));
    bench::Table table;
    std::cout << "Measuring (" << (settings.quick ? "short run" : "full run") << ")..." << std::endl;
    // A group that cannot be measured says why in a row of its own; the others still run.
    const auto group = [&](const char* name, void (*rows)(const bench::Programs&, const bench::Settings&, bench::Table&)) {
        // With no group named, all of them run.
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), name) == chosen.end()) return;
        try {
            rows(programs, settings, table);
        } catch (const std::exception& error) {
            // The false result makes a full run fail when a group could not be measured. Rows the
            // group had added before the exception stay in the table.
            table.add({name, std::string("not measured: ") + error.what(), "", "", "", false});
        }
    };
    // The order of these calls sets the order of the rows; the order of the arguments has no
    // effect.
    group("hand-over", bench::addHandOffRows);
    group("content", bench::addContentRows);
    group("desktop", bench::addDesktopRows);
    group("bridge", bench::addBridgeRows);
    group("size", bench::addSizeRows);
    group("wine", bench::addWineRows);
    std::cout << "\n";
    table.print(std::cout);
    // A short run ends with 0 even when rows show MISS.
    return settings.quick || table.allMet() ? 0 : 1;
}
