// The print server through libcups: the server that CUPS_SERVER or the user's
// client.conf names, as for every CUPS client. A request waits for the server
// as long as it takes, unless `cutShort` ends it.
#pragma once

#include "bridge/print_server.h"

#include <memory>

typedef struct _http_s http_t;
typedef struct _ipp_s ipp_t;

namespace assistant::bridge {

class CupsPrintServer : public PrintServer {
public:
    int subscribe(int leaseSeconds) override;
    bool renew(int subscription, int leaseSeconds) override;
    void cancel(int subscription) override;
    Notifications notifications(int subscription, int first) override;
    std::optional<std::vector<std::string>> printerReasons(const std::string& printer) override;
    std::map<std::string, std::vector<std::string>> allPrinters() override;

    // Safe in a signal handler: ends the request in progress with RequestCutShort, and
    // from then on every request waits at most a moment, so that the bridge can still
    // cancel its subscription on its way out.
    void cutShort() noexcept;

private:
    struct CloseConnection {
        void operator()(http_t* http) const;
    };
    struct DeleteMessage {
        void operator()(ipp_t* message) const;
    };
    using Message = std::unique_ptr<ipp_t, DeleteMessage>;

    // A request with the attributes that every request of ours carries.
    static Message newRequest(int operation, const std::string& printerUri = "ipp://localhost/");
    // The server's answer, whatever its status; throws ServerUnavailable when there is none.
    Message send(Message request);

    void connect();
    void disconnect();
    // Why a request got no answer, in words.
    std::string whyNoAnswer() const;

    std::unique_ptr<http_t, CloseConnection> connection_;
    // Read by the signal handler, which runs on this one thread between two of its steps.
    volatile int socket_ = -1;
    int cutShort_ = 0;  // libcups's cancel flag of a connect under way
    bool bounded_ = false;  // the connection waits at most a moment
};

}  // namespace assistant::bridge
