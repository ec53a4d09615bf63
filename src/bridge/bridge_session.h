// The bridge's life with the print server: a subscription made, renewed in
// time and made anew when the server forgets it or restarts; its events polled;
// a fresh look at each printer they name, and at every printer with each
// renewal; one start of the assistant per reason that changed, tried again
// with back-off until the assistant takes it; and quiet retries with back-off
// while the server is away.
#pragma once

#include "bridge/print_server.h"
#include "bridge/reason_changes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace assistant::bridge {

class CommandStarter {
public:
    virtual ~CommandStarter() = default;
    // Starts the assistant with the command as its one argument; nothing when the
    // assistant took it, else what went wrong.
    virtual std::optional<std::string> start(const std::string& command) = 0;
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
    // The back-off of a server that does not answer and of an assistant that does not start.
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
        // Wider than the server's numbers, so that the one after the largest it can send is no overflow.
        std::int64_t nextSequence = 1;
        std::int64_t renewAtMs = 0;
    };
    struct BackOff {
        int nextMs;
        bool failing = false;
    };

    // Subscribes first and then looks at every printer, so that no change falls between the two.
    void startAfresh();
    void lookAtEveryPrinter();
    // False for a name too long to follow, logged the first time.
    bool isNameToFollow(const std::string& printer);
    // Takes in what the server says a printer's reasons are; nothing when the printer is gone.
    void takeIn(const std::string& printer, const std::optional<std::vector<std::string>>& reasons);
    // False when the subscription must be made anew.
    bool followEvents();
    void dropSubscription();
    std::int64_t renewalTime();
    // Starts the assistant for each change it has not been told of, in order, up to the first that fails.
    void announce();
    int backOff(BackOff& backOff);

    PrintServer& server_;
    CommandStarter& starter_;
    MonotonicClock& clock_;
    LogLine log_;
    SessionTimes times_;
    std::optional<Subscription> subscription_;
    std::optional<int> abandoned_;  // to cancel once the server answers again
    std::map<std::string, ReasonSet> seen_;  // what the server last said
    std::map<std::string, std::set<std::string>> dropped_;  // reasons dropped, logged once
    PrinterReasons told_;
    bool untold_ = false;  // seen_ may hold changes that told_ lacks
    bool overlongLogged_ = false;
    BackOff serverRetry_, startRetry_;
    std::int64_t startRetryAtMs_ = 0;
};

}  // namespace assistant::bridge
