/*
 * Runs a D-Bus daemon, a cupsd and a simulated printer as child processes, with their
 * configuration, logs and sockets under one folder. The constructor writes the configuration and
 * starts the bus; after that the order is startServer, startPrinter, addQueue, as the queue needs
 * a listening server and the printer's port. The starting methods return only once a probe
 * connection succeeds, and otherwise throw with the text of a log. Programs go through launch,
 * which hands them the current environment, so the CUPS tools find this server and not the
 * system's. A process id of -1 marks a process that is not running.
 */
#include "private_print_server.h"

#include "testkit/child_process.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace assistant::testing {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The temporary stream closes at the end of the statement, so the file is complete before a
// program is started on it.
void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The connection is closed at once; only whether it came about matters. If no socket could be
// made, connect fails on -1 and the result is false.
bool connects(const sockaddr* address, socklen_t length, int family) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool ok = ::connect(fd, address, length) == 0;
    ::close(fd);
    return ok;
}

bool unixSocketAccepts(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure is zeroed and its last byte is never written, so the path stays terminated; a
    // longer path would be cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return connects(reinterpret_cast<const sockaddr*>(&address), sizeof address, AF_UNIX);
}

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port that nothing listens on at this moment.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 makes the kernel choose a free port at bind, and getsockname then reads which one it
    // chose.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace

// A file that does not exist yet reads as empty text, so callers can poll a log before its program
// has created it.
std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The member root is declared before socket and so is already set when the socket's path is built
// from it.
PrivatePrintServer::PrivatePrintServer(fs::path folder) : root(std::move(folder)), socket(root / "cups.sock") {
    for (const char* sub : {"spool/tmp", "cache", "state", "log", "printer"}) fs::create_directories(root / sub);
    // "AccessLogLevel all" is what makes countInAccessLog useful: at lower levels cupsd leaves
    // many kinds of request out of the log.
    writeFile(root / "cupsd.conf", "Listen " + socket.string() +
                                       "\nLogLevel warn\nAccessLogLevel all\nDirtyCleanInterval 0\nWebInterface No\n"
                                       "Browsing No\nDefaultAuthType None\n"
                                       "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                       // Anyone may administer it, so that it also runs for a user who is not root.
                                       "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n");
    // Whatever cupsd writes stays under root; only its helper programs and data come from the
    // installed CUPS.
    writeFile(root / "cups-files.conf",
              "ServerRoot " + root.string() + "\nRequestRoot " + (root / "spool").string() + "\nCacheDir " +
                  (root / "cache").string() + "\nStateDir " + (root / "state").string() + "\nErrorLog " +
                  (root / "log/error_log").string() + "\nAccessLog " + (root / "log/access_log").string() +
                  "\nPageLog " + (root / "log/page_log").string() + "\nTempDir " + (root / "spool/tmp").string() +
                  "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n");
    writeFile(root / "dbus.conf",
              "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
              "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>system</type>"
              "<listen>unix:path=" + (root / "dbus.sock").string() + "</listen><auth>EXTERNAL</auth>"
              "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    // The printer's print command: the job's own lines go to its stderr, where
    // the printer reads "STATE:" lines; the pause lets the queue see the state.
    writeFile(root / "print.sh", "#!/bin/sh\ncat \"$1\" >&2\nsleep 1\n");
    // The printer runs this script as a program, so it needs the execute bit.
    fs::permissions(root / "print.sh", fs::perms::owner_all);
    // Must come before the first launch, which already reads it.
    environment = {{"CUPS_SERVER", socket.string()},
                   {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (root / "dbus.sock").string()}};
    // With "--nofork" the daemon stays the process that was started, so its id is the right one to
    // stop later. "-f" does the same for cupsd.
    dbus_ = launch({"dbus-daemon", "--config-file=" + (root / "dbus.conf").string(), "--nofork"}, root / "log/dbus");
    if (!waitUntil([&] { return unixSocketAccepts(root / "dbus.sock"); }))
        throw std::runtime_error("dbus-daemon did not start: " + readWhole(root / "log/dbus"));
}

PrivatePrintServer::~PrivatePrintServer() {
    // A process halted by SIGSTOP acts on SIGTERM only once it continues, so a frozen cupsd would
    // sit out the whole timeout. The check matters because kill with -1 would signal every process
    // the user may signal.
    if (cupsd_ > 0) freezeServer(false);
    stop(printer_);
    stop(cupsd_);
    stop(dbus_);
}

void PrivatePrintServer::startServer() {
    cupsd_ = launch({"cupsd", "-f", "-c", (root / "cupsd.conf").string(), "-s", (root / "cups-files.conf").string()},
                    root / "log/cupsd");
    if (!waitUntil([&] { return unixSocketAccepts(socket); }))
        throw std::runtime_error("cupsd did not start: " + readWhole(root / "log/error_log"));
}

void PrivatePrintServer::stopServer() {
    stop(cupsd_);
    // With the file gone, clients find no socket at all, whereas after killServer they find one
    // that refuses them.
    fs::remove(socket);
}

// Without the first wait, the second could succeed on the old socket before the reload began. The
// first one's result is ignored, because a quick reload can pass between two probes.
void PrivatePrintServer::reloadServer() {
    ::kill(cupsd_, SIGHUP);
    // The socket goes away while the server reloads.
    waitUntil([&] { return !unixSocketAccepts(socket); }, std::chrono::milliseconds(500));
    if (!waitUntil([&] { return unixSocketAccepts(socket); }))
        throw std::runtime_error("cupsd did not come back: " + readWhole(root / "log/error_log"));
}

void PrivatePrintServer::freezeServer(bool frozen) { ::kill(cupsd_, frozen ? SIGSTOP : SIGCONT); }

void PrivatePrintServer::killServer() {
    testkit::killChild(cupsd_);
    // Tells the destructor that there is no cupsd left to thaw.
    cupsd_ = -1;
}

void PrivatePrintServer::startPrinter() {
    // Kept in the member because addQueue builds the printer's address from it.
    printerPort = freePort();
    // "-r off" keeps the printer from being announced on the network.
    printer_ = launch({"ippeveprinter", "-n", "localhost", "-p", std::to_string(printerPort), "-r", "off", "-d",
                       (root / "printer").string(), "-c", (root / "print.sh").string(), "-f", "application/pdf",
                       "Bridge Test Printer"},
                      root / "log/printer");
    const sockaddr_in address = loopback(printerPort);
    if (!waitUntil([&] { return connects(reinterpret_cast<const sockaddr*>(&address), sizeof address, AF_INET); }))
        throw std::runtime_error("ippeveprinter did not start: " + readWhole(root / "log/printer"));
}

// "-m everywhere" makes lpadmin ask the printer for its abilities, so the printer must already be
// running. "-E" has to follow "-p": there it enables the queue, while before it would ask for
// encryption.
void PrivatePrintServer::addQueue(const std::string& queue) {
    if (tool({"lpadmin", "-h", socket.string(), "-p", queue, "-E", "-v",
              "ipp://127.0.0.1:" + std::to_string(printerPort) + "/ipp/print", "-m", "everywhere"}) != 0)
        throw std::runtime_error("lpadmin failed: " + readWhole(root / "log/tools"));
}

// Goes to the queue "test", which must exist. "raw" keeps filters away, so the lines reach the
// print command unchanged. lp returns once the job is queued, so callers must wait for the
// printing itself.
void PrivatePrintServer::printJobSaying(const std::string& lines) {
    const fs::path job = root / ("job-" + std::to_string(++jobs_) + ".pdf");
    // The printer takes only the formats it knows, by their first bytes.
    writeFile(job, "%PDF-1.4\n" + lines);
    if (tool({"lp", "-d", "test", "-o", "raw", job.string()}) != 0)
        throw std::runtime_error("lp failed: " + readWhole(root / "log/tools"));
}

int PrivatePrintServer::tool(const std::vector<std::string>& argv) {
    const pid_t pid = launch(argv, root / "log/tools");
    // No exit code within 60 s means the tool hangs: it is killed and -1 returned, which callers
    // checking for 0 treat as failure.
    const std::optional<int> code = testkit::waitChild(pid, 60s);
    if (!code) testkit::killChild(pid);
    return code.value_or(-1);
}

int PrivatePrintServer::countInAccessLog(const std::string& text) const {
    const std::string log = readWhole(root / "log/access_log");
    int count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
}

// The environment is read at each launch, so a change to it reaches only programs started
// afterwards.
pid_t PrivatePrintServer::launch(const std::vector<std::string>& argv, const fs::path& output) const {
    testkit::ChildOptions options;
    options.noInput = true;
    options.output = options.errors = output;
    options.environment = testkit::environmentWith(environment);
    return testkit::startChild(argv, options);
}

// Takes the id by reference and resets it, so that a later stop or destructor does not signal a
// process that has since been given the same number.
void PrivatePrintServer::stop(pid_t& pid) {
    testkit::stopChild(pid, 3s);
    pid = -1;
}

}  // namespace assistant::testing
