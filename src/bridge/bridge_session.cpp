#include "bridge/bridge_session.h"

#include <algorithm>
#include <set>
#include <utility>

namespace assistant::bridge {

BridgeSession::BridgeSession(PrintServer& server, CommandStarter& starter, MonotonicClock& clock, LogLine log,
                             SessionTimes times)
    : server_(server), starter_(starter), clock_(clock), log_(std::move(log)), times_(times),
      retryMs_(times.firstRetryMs) {}

int BridgeSession::step() {
    try {
        if (!subscription_) {
            startAfresh();
        } else if (!followEvents()) {
            dropSubscription();
            startAfresh();
        }
        if (unavailable_) log_("the print server answers again");
        unavailable_ = false;
        retryMs_ = times_.firstRetryMs;
        return times_.pollMs;
    } catch (const ServerUnavailable& error) {
        if (!unavailable_) log_(std::string("the print server does not answer (") + error.what() + "); retrying");
        unavailable_ = true;
        dropSubscription();
        const int wait = retryMs_;
        retryMs_ = std::min(retryMs_ * 2, times_.longestRetryMs);
        return wait;
    }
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
    std::map<std::string, ReasonSet> printers;
    for (const auto& [printer, reasons] : server_.allPrinters()) printers[printer] = normaliseReasons(reasons);
    announce(reasons_.replaceAll(printers));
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
    const Notifications fetched = server_.notifications(subscription.id, subscription.nextSequence);
    if (!fetched.subscriptionFound) return false;
    if (fetched.events.empty()) return true;
    // Events the server dropped (it keeps only so many) may have named any printer.
    const bool missedSome = fetched.events.front().sequence > subscription.nextSequence;
    subscription.nextSequence = fetched.events.back().sequence + 1;
    std::set<std::string> printers;
    for (const PrinterEvent& event : fetched.events) {
        if (event.kind == EventKind::serverRestarted) return false;
        if (!event.printer.empty()) printers.insert(event.printer);
    }
    if (missedSome) return false;
    // An event may carry a reason that is stale by now: ask once per batch what holds.
    ReasonChanges changes;
    for (const std::string& printer : printers) {
        const std::optional<std::vector<std::string>> reasons = server_.printerReasons(printer);
        changes.add(reasons ? reasons_.update(printer, normaliseReasons(*reasons)) : reasons_.remove(printer));
    }
    announce(changes);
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

void BridgeSession::announce(const ReasonChanges& changes) {
    for (const std::string& command : changes.commands()) starter_.start(command);
}

}  // namespace assistant::bridge
