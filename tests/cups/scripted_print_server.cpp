/*
 * Plays an IPP server over HTTP on a Unix socket, in one thread that serves one connection at a
 * time. For each request it reads the head and the announced body, parses the IPP message and
 * passes it to the script, whose result decides whether to answer, close or hold. Every wait for
 * input also watches a pipe; closing its write end is how the destructor ends the thread. The
 * script runs on that thread, not on the test's.
 */
#include "scripted_print_server.h"

#include <cups/cups.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace assistant::testing {
namespace {

// Refers to the text without owning it, so the text must outlive the reading.
struct Reader {
    const std::string& bytes;
    std::size_t at = 0;
};

// Gives at most what is left: with 5 bytes remaining and 8 wanted it returns 5, and then 0 as the
// end.
ssize_t readFrom(void* context, ipp_uchar_t* buffer, size_t wanted) {
    auto* reader = static_cast<Reader*>(context);
    const std::size_t count = std::min(wanted, reader->bytes.size() - reader->at);
    std::memcpy(buffer, reader->bytes.data() + reader->at, count);
    reader->at += count;
    return static_cast<ssize_t>(count);
}

ssize_t writeTo(void* context, ipp_uchar_t* buffer, size_t count) {
    static_cast<std::string*>(context)->append(reinterpret_cast<const char*>(buffer), count);
    return static_cast<ssize_t>(count);
}

// Waits for the connection or the stop pipe; false once the server ends.
bool waitReadable(int fd, int stop) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stop, POLLIN, 0}};
    // Nothing is ever written to the pipe: closing its other end raises POLLHUP, which poll
    // reports unasked. The stop wins even when the connection has data too.
    return ::poll(fds, 2, -1) > 0 && fds[1].revents == 0;
}

void writeAll(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        // The client may be gone already; without MSG_NOSIGNAL that would raise SIGPIPE and end
        // the test process. One send may take only part of the bytes, hence the loop.
        const ssize_t written = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace

ScriptedPrintServer::ScriptedPrintServer(std::filesystem::path socket, Script script)
    : socket_(std::move(socket)), script_(std::move(script)) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_.c_str(), sizeof address.sun_path - 1);
    // Listening begins before the constructor returns, so a client may connect right away. bind
    // fails if a file already exists at the path.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0 ||
        ::pipe2(stopPipe_, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot listen on " + socket_.string() + ": " + std::strerror(errno));
    // Started last, since the thread uses the listener, the pipe and the script.
    thread_ = std::thread([this] { serve(); });
}

ScriptedPrintServer::~ScriptedPrintServer() {
    ::close(stopPipe_[1]);
    // The thread still polls the listener and the pipe's read end, so these are closed only after
    // it has ended.
    thread_.join();
    ::close(stopPipe_[0]);
    ::close(listener_);
    std::filesystem::remove(socket_);
}

// httpAnswer("garbage!") announces a length of 8, and a status of 500 gives the line "HTTP/1.1 500
// Internal Server Error".
std::string ScriptedPrintServer::httpAnswer(const std::string& body, int status) {
    return "HTTP/1.1 " + std::to_string(status) + " " + httpStatus(static_cast<http_status_t>(status)) +
           "\r\nContent-Type: application/ipp\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string ScriptedPrintServer::ippAnswer(ipp_t* response) {
    std::string body;
    // Writing goes step by step through the message's states; starting from idle makes it begin
    // with the header, and the data state marks the end of the attributes.
    ippSetState(response, IPP_STATE_IDLE);
    while (ippWriteIO(&body, writeTo, 1, nullptr, response) != IPP_STATE_DATA) {
    }
    ippDelete(response);
    return httpAnswer(body);
}

void ScriptedPrintServer::serve() {
    while (waitReadable(listener_, stopPipe_[0])) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        serveConnection(connection);
        ::close(connection);
    }
}

// Serves requests until the client closes, the script gives no bytes or the server ends. Bytes
// received beyond one request stay in the buffer for the next.
void ScriptedPrintServer::serveConnection(int connection) {
    std::string received;
    for (;;) {
        // The head, then as much body as it announces.
        std::size_t headEnd;
        while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
            char buffer[4096];
            if (!waitReadable(connection, stopPipe_[0])) return;
            const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0) return;
            received.append(buffer, static_cast<std::size_t>(count));
        }
        const std::string head = received.substr(0, headEnd);
        received.erase(0, headEnd + 4);
        std::size_t length = 0;
        // The name with its colon and space is 16 characters long. Without this header the length
        // stays 0 and the body is empty.
        if (const std::size_t at = head.find("Content-Length: "); at != std::string::npos)
            length = std::stoul(head.substr(at + 16));
        // A client that sends this header waits for the interim answer before it sends the body.
        if (head.find("Expect: 100-continue") != std::string::npos) writeAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
        while (received.size() < length) {
            char buffer[4096];
            if (!waitReadable(connection, stopPipe_[0])) return;
            const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0) return;
            received.append(buffer, static_cast<std::size_t>(count));
        }
        const std::string body = received.substr(0, length);
        received.erase(0, length);
        Reader reader{body};
        ipp_t* request = ippNew();
        ippReadIO(&reader, readFrom, 1, nullptr, request);
        // Counted before the script is asked, so held and unanswered requests count too.
        ++requests_;
        const std::optional<std::string> answer = script_(request);
        ippDelete(request);
        if (!answer) {
            // Held: nothing comes until the server ends.
            while (waitReadable(connection, stopPipe_[0])) {
                char buffer[4096];
                // Reading notices when the client hangs up; the thread is then free to accept the
                // next connection.
                if (::recv(connection, buffer, sizeof buffer, 0) <= 0) return;
            }
            return;
        }
        if (answer->empty()) return;
        writeAll(connection, *answer);
    }
}

}  // namespace assistant::testing
