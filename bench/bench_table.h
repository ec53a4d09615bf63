// The bench table: one row per figure, beside its yardstick measured in the same
// run, the ratio, the target and whether the figure meets it.
#pragma once

#include "bench_support.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Row {
    std::string figure, value, baseline, ratio, target;
    std::optional<bool> pass;  // none: the row has no target
};

// The full run is by hand; the short one keeps the bench from rotting.
struct Settings {
    bool quick = false;
    // The one part of a group to measure (GROUP:PART on the command line); empty: all of it.
    std::string part;
    int rounds(int full, int brief) const { return quick ? brief : full; }
    bool wants(const std::string& name) const { return part.empty() || part == name; }
};

class Table {
public:
    void add(Row row);
    void print(std::ostream& out) const;
    bool allMet() const;

private:
    std::vector<Row> rows_;
};

std::string milliseconds(double value);
std::string mebibytes(double value);
std::string ratioText(double value);
std::string countText(double value);

void addHandOffRows(const Programs& programs, const Settings& settings, Table& table);
void addContentRows(const Programs& programs, const Settings& settings, Table& table);
void addDesktopRows(const Programs& programs, const Settings& settings, Table& table);
void addWineRows(const Programs& programs, const Settings& settings, Table& table);
void addSizeRows(const Programs& programs, const Settings& settings, Table& table);
void addBridgeRows(const Programs& programs, const Settings& settings, Table& table);

}  // namespace bench
