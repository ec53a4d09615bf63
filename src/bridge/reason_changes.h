// A printer's state reasons as the assistant sees them, and the changes that
// bring the assistant from what it was told to what holds.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace assistant::bridge {

using ReasonSet = std::set<std::string>;

// The reason without its -report, -warning or -error (a printer may change the
// suffix of one condition between idle and printing); nothing for the reasons
// that tell the user nothing: none, cups-* and connecting-to-device.
std::optional<std::string> normaliseReason(std::string_view reason);

struct NormalisedReasons {
    ReasonSet reasons;
    std::vector<std::string> dropped;  // no keyword: they never reach the assistant
};
NormalisedReasons normaliseReasons(const std::vector<std::string>& reasons);

// One reason of one printer that appeared or cleared.
struct ReasonChange {
    bool appeared = false;
    std::string reason, printer;

    // "+reason printer" or "-reason printer", the printer's name as a command field.
    std::string command() const;
    bool operator==(const ReasonChange&) const = default;
};

// What the assistant was told of each printer.
class PrinterReasons {
public:
    // What brings the assistant to `now` (the printers not in it are gone): every clear
    // before every appearance, since a clear closes the pop-up of its kind whatever it
    // shows and so must never come after an appearance of the same change.
    std::vector<ReasonChange> changesTo(const std::map<std::string, ReasonSet>& now) const;
    // The assistant took the change.
    void record(const ReasonChange& change);

private:
    std::map<std::string, ReasonSet> told_;
};

}  // namespace assistant::bridge
