#include "bridge/bridge_session.h"

#include "bridge/command_fields.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace assistant::bridge {

BridgeSession::BridgeSession(PrintServer& server, CommandStarter& starter, MonotonicClock& clock, LogLine log,
                             SessionTimes times)
    : server_(server), starter_(starter), clock_(clock), log_(std::move(log)), times_(times),
      serverRetry_{times.firstRetryMs}, startRetry_{times.firstRetryMs} {}

int BridgeSession::step() {
    int wait = times_.pollMs;
    try {
        if (!subscription_) {
            startAfresh();
        } else if (!followEvents()) {
            dropSubscription();
            startAfresh();
        }
        if (serverRetry_.failing) log_("the print server answers again");
        serverRetry_ = {times_.firstRetryMs};
    } catch (const RequestCutShort&) {
        dropSubscription();
        return 0;
    } catch (const ServerUnavailable& error) {
        if (!serverRetry_.failing) log_(std::string("the print server does not answer (") + error.what() + "); retrying");
        dropSubscription();
        wait = backOff(serverRetry_);
    }
    // What was seen is told even while the server is away.
    announce();
    return wait;
}

void BridgeSession::end() {
    dropSubscription();
    if (!abandoned_) return;
    try {
        server_.cancel(*abandoned_);
    } catch (const ServerUnavailable&) {
        // Its lease runs out on its own.
    }
    abandoned_.reset();
}

void BridgeSession::startAfresh() {
    if (abandoned_) {
        server_.cancel(*abandoned_);
        abandoned_.reset();
    }
    subscription_ = Subscription{server_.subscribe(times_.leaseSeconds), 1, renewalTime()};
    lookAtEveryPrinter();
}

void BridgeSession::lookAtEveryPrinter() {
    const std::map<std::string, std::vector<std::string>> printers = server_.allPrinters();
    std::vector<std::string> gone;
    for (const auto& entry : seen_) {
        if (!printers.contains(entry.first)) gone.push_back(entry.first);
    }
    for (const std::string& printer : gone) takeIn(printer, std::nullopt);
    for (const auto& [printer, reasons] : printers) {
        if (isNameToFollow(printer)) takeIn(printer, reasons);
    }
}

bool BridgeSession::isNameToFollow(const std::string& printer) {
    // IPP allows 127 octets; a name far longer could not even reach the assistant's command
    // line, and its start, failing for ever, would hold up every change after it.
    constexpr std::size_t kLongestName = 127;
    if (printer.size() <= kLongestName) return true;
    if (!overlongLogged_)
        log_("a printer's name of " + std::to_string(printer.size()) + " bytes, longer than IPP allows, is left out");
    overlongLogged_ = true;
    return false;
}

void BridgeSession::takeIn(const std::string& printer, const std::optional<std::vector<std::string>>& reasons) {
    untold_ = true;
    if (!reasons) {
        seen_.erase(printer);
        dropped_.erase(printer);
        return;
    }
    NormalisedReasons normal = normaliseReasons(*reasons);
    seen_[printer] = std::move(normal.reasons);
    std::set<std::string>& logged = dropped_[printer];
    for (const std::string& reason : normal.dropped) {
        if (!logged.contains(reason))
            log_("printer " + commandField(printer) + ": the state reason \"" + commandField(reason) +
                 "\" is no keyword; left out");
    }
    logged = std::set<std::string>(normal.dropped.begin(), normal.dropped.end());
}

bool BridgeSession::followEvents() {
    Subscription& subscription = *subscription_;
    if (clock_.nowMs() >= subscription.renewAtMs) {
        if (!server_.renew(subscription.id, times_.leaseSeconds)) return false;
        subscription.renewAtMs = renewalTime();
        // Not every change of reasons makes an event: a printer that a reload of
        // cupsd brought back paused is resumed without one.
        lookAtEveryPrinter();
    }
    // Past the largest number the server can send, it is asked for that one again, and it is skipped.
    const int first = static_cast<int>(std::min<std::int64_t>(subscription.nextSequence, INT_MAX));
    const Notifications fetched = server_.notifications(subscription.id, first);
    if (!fetched.subscriptionFound) return false;
    std::vector<PrinterEvent> fresh;
    for (const PrinterEvent& event : fetched.events) {
        if (event.sequence >= subscription.nextSequence) fresh.push_back(event);
    }
    if (fresh.empty()) return true;
    std::int64_t lowest = INT64_MAX;
    std::set<std::string> printers;
    for (const PrinterEvent& event : fresh) {
        if (event.kind == EventKind::serverRestarted) return false;
        lowest = std::min<std::int64_t>(lowest, event.sequence);
        subscription.nextSequence = std::max(subscription.nextSequence, std::int64_t{event.sequence} + 1);
        if (!event.printer.empty() && isNameToFollow(event.printer)) printers.insert(event.printer);
    }
    // Events the server dropped (it keeps only so many) may have named any printer.
    if (lowest > first) {
        lookAtEveryPrinter();
        return true;
    }
    // An event may carry a reason that is stale by now: ask once per batch what holds.
    for (const std::string& printer : printers) takeIn(printer, server_.printerReasons(printer));
    return true;
}

void BridgeSession::dropSubscription() {
    if (subscription_) abandoned_ = subscription_->id;
    subscription_.reset();
}

std::int64_t BridgeSession::renewalTime() {
    // The server counts whole seconds, so a lease may end up to a second early; halfway
    // through what it surely lasts leaves time for a renewal that has to wait for the server.
    const std::int64_t surelyLastsMs = std::max<std::int64_t>(0, std::int64_t{times_.leaseSeconds} * 1000 - 1000);
    return clock_.nowMs() + surelyLastsMs / 2;
}

void BridgeSession::announce() {
    if (!untold_ || clock_.nowMs() < startRetryAtMs_) return;
    for (const ReasonChange& change : told_.changesTo(seen_)) {
        const std::string command = change.command();
        if (const std::optional<std::string> failure = starter_.start(command)) {
            // Once per spell of failures: the assistant stays missing until someone puts it back.
            if (!startRetry_.failing)
                log_("the assistant did not take \"" + command + "\" (" + *failure + "); trying again");
            startRetryAtMs_ = clock_.nowMs() + backOff(startRetry_);
            return;
        }
        told_.record(change);
    }
    if (startRetry_.failing) log_("the assistant takes the commands again");
    startRetry_ = {times_.firstRetryMs};
    untold_ = false;
}

int BridgeSession::backOff(BackOff& backOff) {
    const int wait = backOff.nextMs;
    backOff.nextMs = std::min(backOff.nextMs * 2, times_.longestRetryMs);
    backOff.failing = true;
    return wait;
}

}  // namespace assistant::bridge
