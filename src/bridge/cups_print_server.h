// The print server through libcups: the server that CUPS_SERVER or the user's
// client.conf names, as for every CUPS client.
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

    std::unique_ptr<http_t, CloseConnection> connection_;
};

}  // namespace assistant::bridge
