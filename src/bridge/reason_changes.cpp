/*
 * Reduces raw printer reasons to sets of normal names and compares two such states. A fresh
 * reading goes through normaliseReasons(), changesTo() sets it against told_, and record() then
 * enters into told_ a change that was taken. changesTo() itself alters nothing, so a change that
 * is not recorded comes out again at the next comparison while it still holds.
 */
#include "bridge/reason_changes.h"

#include "bridge/command_fields.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace assistant::bridge {
namespace {

const ReasonSet kNoReasons;

const ReasonSet& reasonsOf(const std::map<std::string, ReasonSet>& printers, const std::string& printer) {
    const auto found = printers.find(printer);
    return found == printers.end() ? kNoReasons : found->second;
}

}  // namespace

std::optional<std::string> normaliseReason(std::string_view reason) {
    // At most one suffix is cut, and before the filter below: "none-report" becomes "none" and
    // yields nothing. The strict size test leaves a bare "-error" whole.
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

NormalisedReasons normaliseReasons(const std::vector<std::string>& reasons) {
    NormalisedReasons result;
    for (const std::string& reason : reasons) {
        if (!isKeyword(reason)) {
            result.dropped.push_back(reason);
        } else if (std::optional<std::string> normal = normaliseReason(reason)) {
            // Variants merge in the set: "toner-low-report" and "toner-low-warning" leave one
            // "toner-low".
            result.reasons.insert(std::move(*normal));
        }
    }
    return result;
}

std::string ReasonChange::command() const { return (appeared ? "+" : "-") + reason + " " + commandField(printer); }

// With A: {jam} told and A: {open}, B: {jam} now, the result is -jam A, +open A, +jam B.
std::vector<ReasonChange> PrinterReasons::changesTo(const std::map<std::string, ReasonSet>& now) const {
    std::set<std::string> printers;
    for (const auto& entry : told_) printers.insert(entry.first);
    for (const auto& entry : now) printers.insert(entry.first);
    std::vector<ReasonChange> cleared, appeared;
    for (const std::string& printer : printers) {
        const ReasonSet &before = reasonsOf(told_, printer), &after = reasonsOf(now, printer);
        std::vector<std::string> gone, come;
        // set_difference needs sorted ranges, which std::set provides.
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(come));
        for (std::string& reason : gone) cleared.push_back({false, std::move(reason), printer});
        for (std::string& reason : come) appeared.push_back({true, std::move(reason), printer});
    }
    std::move(appeared.begin(), appeared.end(), std::back_inserter(cleared));
    return cleared;
}

void PrinterReasons::record(const ReasonChange& change) {
    ReasonSet& reasons = told_[change.printer];
    if (change.appeared) {
        reasons.insert(change.reason);
    } else {
        reasons.erase(change.reason);
        // A printer without reasons keeps no entry; this also removes the one operator[] has just
        // made for an unknown printer.
        if (reasons.empty()) told_.erase(change.printer);
    }
}

}  // namespace assistant::bridge
