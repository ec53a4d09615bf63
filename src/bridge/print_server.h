// What the bridge asks of the print server: a pull subscription to printer
// events and the printers' state reasons. CupsPrintServer is the real one.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace assistant::bridge {

// The server cannot be reached, or refuses to serve us; the bridge retries later.
class ServerUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bridge is ending and cut the request in progress short.
class RequestCutShort : public ServerUnavailable {
public:
    using ServerUnavailable::ServerUnavailable;
};

enum class EventKind { printerStateChanged, printerAdded, printerDeleted, serverRestarted, other };

struct PrinterEvent {
    EventKind kind = EventKind::other;
    int sequence = 0;
    std::string printer;  // empty for events of the server
};

struct Notifications {
    bool subscriptionFound = true;
    std::vector<PrinterEvent> events;  // in the order of their sequence numbers
};

class PrintServer {
public:
    virtual ~PrintServer() = default;

    // Every call throws ServerUnavailable when the server cannot answer.
    // A subscription on all printers for the events the bridge follows; its id.
    virtual int subscribe(int leaseSeconds) = 0;
    // False when the server no longer knows the subscription.
    virtual bool renew(int subscription, int leaseSeconds) = 0;
    virtual void cancel(int subscription) = 0;
    // The events from sequence number `first` on.
    virtual Notifications notifications(int subscription, int first) = 0;
    // The printer's state reasons as the server gives them; nothing when there is no such printer.
    virtual std::optional<std::vector<std::string>> printerReasons(const std::string& printer) = 0;
    // Every printer with its state reasons.
    virtual std::map<std::string, std::vector<std::string>> allPrinters() = 0;
};

}  // namespace assistant::bridge
