// A printer's state reasons as the assistant sees them, and the commands that
// announce each reason that appears or clears.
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
ReasonSet normaliseReasons(const std::vector<std::string>& reasons);

// What changed, as the assistant's commands: "-reason printer" for each reason
// that cleared, "+reason printer" for each that appeared.
struct ReasonChanges {
    std::vector<std::string> cleared, appeared;

    void add(ReasonChanges&& more);
    // Every clear before every appearance: a clear closes the pop-up of its kind
    // whatever it shows, so it must never come after an appearance of the same change.
    std::vector<std::string> commands() const;
};

// The reasons last seen for each printer.
class PrinterReasons {
public:
    ReasonChanges update(const std::string& printer, const ReasonSet& now);
    // The printer is gone: each of its reasons clears.
    ReasonChanges remove(const std::string& printer);
    // A fresh view of every printer; the printers not in it are gone.
    ReasonChanges replaceAll(const std::map<std::string, ReasonSet>& printers);

private:
    std::map<std::string, ReasonSet> known_;
};

}  // namespace assistant::bridge
