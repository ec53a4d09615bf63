#include "bridge/reason_changes.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace assistant::bridge {

std::optional<std::string> normaliseReason(std::string_view reason) {
    for (const std::string_view suffix : std::array<std::string_view, 3>{"-report", "-warning", "-error"}) {
        if (reason.size() > suffix.size() && reason.ends_with(suffix)) {
            reason.remove_suffix(suffix.size());
            break;
        }
    }
    if (reason.empty() || reason == "none" || reason == "connecting-to-device" || reason.starts_with("cups-"))
        return std::nullopt;
    return std::string(reason);
}

ReasonSet normaliseReasons(const std::vector<std::string>& reasons) {
    ReasonSet result;
    for (const std::string& reason : reasons) {
        if (std::optional<std::string> normal = normaliseReason(reason)) result.insert(std::move(*normal));
    }
    return result;
}

void ReasonChanges::add(ReasonChanges&& more) {
    std::move(more.cleared.begin(), more.cleared.end(), std::back_inserter(cleared));
    std::move(more.appeared.begin(), more.appeared.end(), std::back_inserter(appeared));
}

std::vector<std::string> ReasonChanges::commands() const {
    std::vector<std::string> result = cleared;
    result.insert(result.end(), appeared.begin(), appeared.end());
    return result;
}

ReasonChanges PrinterReasons::update(const std::string& printer, const ReasonSet& now) {
    ReasonSet& before = known_[printer];
    std::vector<std::string> cleared, appeared;
    std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(cleared));
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(appeared));
    before = now;
    ReasonChanges changes;
    for (const std::string& reason : cleared) changes.cleared.push_back("-" + reason + " " + printer);
    for (const std::string& reason : appeared) changes.appeared.push_back("+" + reason + " " + printer);
    return changes;
}

ReasonChanges PrinterReasons::remove(const std::string& printer) {
    ReasonChanges changes = update(printer, {});
    known_.erase(printer);
    return changes;
}

ReasonChanges PrinterReasons::replaceAll(const std::map<std::string, ReasonSet>& printers) {
    std::vector<std::string> gone;
    for (const auto& entry : known_) {
        if (!printers.contains(entry.first)) gone.push_back(entry.first);
    }
    ReasonChanges changes;
    for (const std::string& printer : gone) changes.add(remove(printer));
    for (const auto& [printer, reasons] : printers) changes.add(update(printer, reasons));
    return changes;
}

}  // namespace assistant::bridge
