// The bridge's client of the print server against answers that no sound server
// gives: what it says when there is no answer, and a request that a server
// holds, cut short.
#include "bridge/cups_print_server.h"

#include "private_print_server.h"
#include "scripted_print_server.h"

#include <cups/cups.h>
#include <gmock/gmock.h>

#include <unistd.h>

#include <chrono>
#include <thread>

namespace assistant::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

// Each test gets its own socket path, and libcups is pointed at it for the test's lifetime, so the
// client under test needs no address.
class CupsClient : public ::testing::Test {
protected:
    CupsClient() {
        static int tests = 0;
        socket = fs::temp_directory_path() / ("cups-client-" + std::to_string(::getpid()) + "-" + std::to_string(++tests));
        // libcups takes a name that begins with a slash as the path of a local socket, not as a
        // host.
        cupsSetServer(socket.c_str());
    }
    ~CupsClient() override { cupsSetServer(nullptr); }

    // What a request for the printers ends with against the script.
    std::string failureOf(const ScriptedPrintServer::Script& script) {
        // Declared before the client, so it outlives it. Its destructor removes the socket file,
        // which lets the next case bind the same path again.
        ScriptedPrintServer server(socket, script);
        bridge::CupsPrintServer client;
        try {
            client.allPrinters();
        } catch (const bridge::ServerUnavailable& error) {
            return error.what();
        }
        return "no failure";
    }

    fs::path socket;
};

TEST_F(CupsClient, AnAnswerThatIsNoneSaysWhatHappened) {
    // The length is given because the bytes contain zeros: without it the string would end after
    // its first byte.
    const std::string header("\x02\x00\x00\x00\x00\x00\x00\x01", 8);
    const struct {
        const char* what;
        std::string answer, says;
    } cases[] = {
        {"connection closed", "", "the connection closed before an answer"},
        {"garbage", ScriptedPrintServer::httpAnswer("garbage!"), "the answer is no IPP message"},
        {"cut in the middle", ScriptedPrintServer::httpAnswer(header + "\x01\x47\x00"), "the answer is no IPP message"},
        {"HTTP error", ScriptedPrintServer::httpAnswer("", 500), "the answer is HTTP 500 Internal Server Error"},
        {"not HTTP", "SSH-2.0-OpenSSH_9.2\r\n\r\n", "the answer is no HTTP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The empty answer of the first case is still a value, so the server closes the
        // connection; only nullopt would make it hold the request.
        const std::string failure = failureOf([&](ipp_t*) { return c.answer; });
        EXPECT_THAT(failure, HasSubstr(c.says));
        // These are the system's texts for errno 0 and ENOENT; either would hide what really went
        // wrong with the answer.
        for (const char* misleading : {"Success", "No such file or directory"})
            EXPECT_THAT(failure, Not(HasSubstr(misleading)));
    }
}

TEST_F(CupsClient, CutShortEndsAHeldRequestAndLaterRequestsWaitOnlyAMoment) {
    ScriptedPrintServer server(socket, [](ipp_t*) { return std::nullopt; });
    bridge::CupsPrintServer client;
    // The 300 ms let the request reach the server and be held there before it is cut.
    std::thread signal([&] {
        std::this_thread::sleep_for(300ms);
        client.cutShort();
    });
    auto before = std::chrono::steady_clock::now();
    EXPECT_THROW(client.allPrinters(), bridge::RequestCutShort);
    signal.join();
    // The second includes the 300 ms sleep, which leaves about 700 ms for the cut to take effect.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    // The cancel of the subscription on the way out.
    before = std::chrono::steady_clock::now();
    EXPECT_THROW(client.cancel(7), bridge::ServerUnavailable);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    // The count of 2 shows that the cancel reached the server on a new connection: bytes that
    // arrive on a held connection are thrown away uncounted.
    EXPECT_EQ(server.requests(), 2);
}

}  // namespace
}  // namespace assistant::testing
