// The bridge's life with the print server: a subscription made, renewed in
// time and made anew when the server forgets it or restarts; its events polled;
// a fresh look at each printer they name, and at every printer with each
// renewal; one start of the assistant per reason that changed; and quiet
// retries with back-off while the server is away.
#pragma once

#include "bridge/print_server.h"
#include "bridge/reason_changes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace assistant::bridge {

class CommandStarter {
public:
    virtual ~CommandStarter() = default;
    // Starts the assistant with the command as its one argument.
    virtual void start(const std::string& command) = 0;
};

class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual std::int64_t nowMs() = 0;
};

using LogLine = std::function<void(const std::string&)>;

struct SessionTimes {
    int pollMs = 250;
    int leaseSeconds = 300;
    int firstRetryMs = 250;
    int longestRetryMs = 16000;
};

class BridgeSession {
public:
    BridgeSession(PrintServer& server, CommandStarter& starter, MonotonicClock& clock, LogLine log,
                  SessionTimes times = {});

    // One round; gives the milliseconds to wait before the next.
    int step();
    // Cancels the subscription, so that the server does not keep it until its lease runs out.
    void end();

private:
    struct Subscription {
        int id = 0;
        int nextSequence = 1;
        std::int64_t renewAtMs = 0;
    };

    // Subscribes first and then looks at every printer, so that no change falls between the two.
    void startAfresh();
    void lookAtEveryPrinter();
    // False when the subscription must be made anew.
    bool followEvents();
    void dropSubscription();
    std::int64_t renewalTime();
    void announce(const ReasonChanges& changes);

    PrintServer& server_;
    CommandStarter& starter_;
    MonotonicClock& clock_;
    LogLine log_;
    SessionTimes times_;
    std::optional<Subscription> subscription_;
    std::optional<int> abandoned_;  // to cancel once the server answers again
    PrinterReasons reasons_;
    int retryMs_;
    bool unavailable_ = false;
};

}  // namespace assistant::bridge
