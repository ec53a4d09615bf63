// A print server of the test's own on a Unix socket: it reads each request and
// answers with the bytes that the test's script gives, so that the bridge's
// client meets answers that no real server gives.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

typedef struct _ipp_s ipp_t;

namespace assistant::testing {

class ScriptedPrintServer {
public:
    // The bytes that answer the request; empty to close the connection unanswered;
    // nothing to hold the request unanswered until the server ends.
    using Script = std::function<std::optional<std::string>(ipp_t* request)>;

    ScriptedPrintServer(std::filesystem::path socket, Script script);
    ~ScriptedPrintServer();
    ScriptedPrintServer(const ScriptedPrintServer&) = delete;
    ScriptedPrintServer& operator=(const ScriptedPrintServer&) = delete;

    // An HTTP answer of this status with the body as application/ipp.
    static std::string httpAnswer(const std::string& body, int status = 200);
    // The response's bytes, as an HTTP answer; deletes the response.
    static std::string ippAnswer(ipp_t* response);

    int requests() const { return requests_; }

private:
    void serve();
    void serveConnection(int connection);

    std::filesystem::path socket_;
    Script script_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::atomic<int> requests_ = 0;
    std::thread thread_;
};

}  // namespace assistant::testing
