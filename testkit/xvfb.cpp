/*
 * Runs a private X server for the lifetime of an object. The constructor tries the numbers of
 * displayRange in turn, starting a server through startChild and waiting for its announcement on a
 * pipe; the first that answers gives pid_ and display_, and the destructor stops it.
 */
#include "xvfb.h"

#include "child_process.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace assistant::testkit {
namespace fs = std::filesystem;

std::pair<int, int> displayRange() {
    const char* text = std::getenv("ASSISTANT_DISPLAYS");
    int first = 0, last = 0;
    // "60-159" is taken; "70" lacks its second number and "9-3" runs backwards, so both give the
    // default range.
    if (text && std::sscanf(text, "%d-%d", &first, &last) == 2 && first >= 0 && first <= last) return {first, last};
    return {60, 159};
}

Xvfb::Xvfb(int width, int height, const fs::path& logFile) {
    const auto [first, last] = displayRange();
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    for (int number = first; number <= last; ++number) {
        // A server started with -displayfd, as here, leaves no lock file: the
        // sockets decide. Xvfb writes the display number to this pipe once it
        // accepts clients, and ends at once when another server holds the number.
        if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        ChildOptions options;
        // The same path for both makes startChild open the log once and share it.
        options.output = options.errors = logFile.empty() ? fs::path("/dev/null") : logFile;
        options.descriptor3 = ready[1];
        options.noInput = true;
        pid_t pid = -1;
        try {
            pid = startChild({"Xvfb", ":" + std::to_string(number), "-screen", "0", screen, "-nolisten", "tcp",
                              "-noreset", "-displayfd", "3"},
                             options);
        } catch (const std::runtime_error&) {
            ::close(ready[0]);
            ::close(ready[1]);
            throw std::runtime_error("cannot start Xvfb (Debian package xvfb)");
        }
        ::close(ready[1]);
        // With this process's write end closed, a server that exits early ends the read at once
        // instead of using up the 10 seconds.
        std::string announced;
        char buffer[32];
        pollfd polled{ready[0], POLLIN, 0};
        while (announced.find('\n') == std::string::npos && ::poll(&polled, 1, 10000) > 0) {
            const ssize_t got = ::read(ready[0], buffer, sizeof buffer);
            if (got <= 0) break;
            announced.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(ready[0]);
        if (!announced.empty()) {
            pid_ = pid;
            display_ = ":" + std::to_string(number);
            return;
        }
        // A constructor that throws never reaches the destructor, so a server that announced
        // nothing is ended here, before the next number is tried.
        killChild(pid);
    }
    throw std::runtime_error("no free X display from :" + std::to_string(first) + " to :" + std::to_string(last) +
                             " (ASSISTANT_DISPLAYS)");
}

// Sends SIGTERM first and kills the server only if it is still running after 10 seconds.
Xvfb::~Xvfb() { stopChild(pid_, std::chrono::seconds(10)); }

}  // namespace assistant::testkit
