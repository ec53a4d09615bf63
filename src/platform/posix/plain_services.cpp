/*
 * Answers for the process, its files, the mailbox and the instance marker, mostly by forwarding to
 * free functions of this namespace. The constructor fixes the command line. The scope from
 * setInstanceScope then steers the mailbox and marker calls, while ordinary file calls use their
 * paths as given. The scope therefore has to be set before the first mailbox or marker call that
 * should fall within it.
 */
#include "platform/posix/plain_services.h"

#include "platform/posix/instance_marker.h"
#include "platform/posix/mailbox_files.h"
#include "platform/posix/plain_files.h"
#include "platform/posix/posix_locale.h"

#include "version_info.h"

#include <unistd.h>

#include <climits>
#include <utility>

namespace assistant::platform::posix {

PlainServices::PlainServices(int argc, char** argv, WindowTrace* trace)
    : trace_(trace) {
    // argv[0] is left out: {"prog", "a", "b"} gives "a b", and a start without arguments leaves
    // the line empty.
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine_ += ' ';
        commandLine_ += argv[i];
    }
}

// Keeps the scope in two forms that must change together: tryTakeMailbox uses the escaped one, the
// other mailbox calls and the marker calls the plain one.
void PlainServices::setInstanceScope(std::string scope) {
    instanceScope_ = std::move(scope);
    escapedScope_ = scopeInFileNames(instanceScope_);
}

std::string PlainServices::executablePath() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // A path that fills the buffer may have been cut short.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return {};
    // readlink writes no terminating zero, so the length has to be passed along.
    return std::string(buffer, static_cast<std::size_t>(length));
}

VersionInfo PlainServices::versionInfo() {
    return {version::kFileVersion, version::kProductVersion, version::kCompanyName, version::kLegalCopyright};
}

void PlainServices::reportFailure(const std::string& line) {
    // Joined first, so that the text and its line end go out in a single write.
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
}

void PlainServices::endProcess(int code) {
    // Has to come before _exit, after which nothing more of the process runs; trace_ may be null.
    if (trace_) trace_->exitEvent(code);
    // No destructors and no flushing: the end is at once, as on Windows.
    ::_exit(code);
}

// The posix:: prefix reaches the free function. Without it the name would find this member, which
// would call itself without end; the same holds for the forwarding calls below.
bool PlainServices::isOrdinaryFile(const std::string& path) { return posix::isOrdinaryFile(path); }

bool PlainServices::appendToExistingFile(const std::string& path, std::string_view bytes) {
    return posix::appendToExistingFile(path, bytes);
}

std::optional<std::string> PlainServices::readFile(const std::string& path) { return posix::readFile(path); }

std::optional<std::uint64_t> PlainServices::fileSize(const std::string& path) { return posix::fileSize(path); }

MailboxPost PlainServices::tryPostToMailbox(const std::string& path, std::string_view bytes) {
    return posix::tryPostToMailbox(scopedPath(path, instanceScope_), bytes);
}

MailboxTake PlainServices::tryTakeMailbox(const std::string& path, const std::string& keptPath) {
    scopePathInto(takenPath_, path, escapedScope_);
    scopePathInto(keptPath_, keptPath, escapedScope_);
    return posix::tryTakeMailbox(takenPath_, keptPath_);
}

std::optional<std::string> PlainServices::readMailboxFile(const std::string& path) {
    return posix::readMailboxFile(scopedPath(path, instanceScope_));
}

std::unique_ptr<AppendFile> PlainServices::openMailboxFile(const std::string& path) {
    return posix::openMailboxFile(scopedPath(path, instanceScope_));
}

bool PlainServices::removeMailboxFile(const std::string& path) {
    return posix::removeMailboxFile(scopedPath(path, instanceScope_));
}

bool PlainServices::instanceExists(const std::string& name) { return posix::instanceExists(name, instanceScope_); }

std::unique_ptr<InstanceMarker> PlainServices::createInstanceMarker(const std::string& name) {
    return posix::createInstanceMarker(name, instanceScope_);
}

std::string PlainServices::defaultAnsiCodePageText(std::uint32_t locale) {
    return posix::defaultAnsiCodePageText(locale);
}

}  // namespace assistant::platform::posix
