#include "platform/posix/plain_files.h"

#include "platform/posix/unique_fd.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace assistant::platform::posix {

namespace {

// Where a large buffer spans whole 2 MiB pages, they are asked for as such: the
// system then clears one page for each instead of handing out 512 small ones
// (where it does not, nothing changes).
void preferLargePages(char* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kLarge = 2u << 20;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kLarge - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    static_cast<void>(data);
    static_cast<void>(size);
#endif
}

// A large buffer's pages made present in one call, rather than one fault each
// as the read fills them (where the system cannot, they fault as before).
void populate(char* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    constexpr std::size_t kWorthIt = 256 << 10;
    const long page = ::sysconf(_SC_PAGESIZE);
    if (size < kWorthIt || page <= 0) return;
    preferLargePages(data, size);
    const auto mask = static_cast<std::uintptr_t>(page) - 1;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + mask) & ~mask;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~mask;
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    static_cast<void>(data);
    static_cast<void>(size);
#endif
}

// A line cut short (a full disk) is taken back, so that the next line does not
// start inside it; only while nothing was appended after it, since other
// processes of the program append to the same log.
void takeBackShortWrite(int fd, ssize_t written) {
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    struct stat status {};
    if (end < written || ::fstat(fd, &status) != 0 || status.st_size != end) return;
    while (::ftruncate(fd, end - written) != 0 && errno == EINTR) {
    }
}

// Every writer of the log holds the file's lock while it appends, so that a line
// stays one piece also where appends are not (a network file system). One held
// for longer than any append takes (by a stranger) is written past, not waited on.
void lockForAppend(int fd) {
    constexpr int kWaitMs = 50;
    for (int waited = 0; ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK && waited < kWaitMs; ++waited)
        ::usleep(1000);
}

}  // namespace

// A link is not followed: the log beside the program must be the program's own.
bool isOrdinaryFile(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool appendToExistingFile(const std::string& path, std::string_view bytes) {
    if (!isOrdinaryFile(path)) return false;
    // Never O_CREAT: a log that was deleted meanwhile stays deleted. O_NONBLOCK
    // keeps a file swapped for a FIFO from hanging the program, O_NOFOLLOW one
    // swapped for a link from being followed.
    const UniqueFd file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    struct stat status {};
    if (!file || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    lockForAppend(file.get());
    const ssize_t written = ::write(file.get(), bytes.data(), bytes.size());
    if (written >= 0 && static_cast<std::size_t>(written) == bytes.size()) return true;
    if (written > 0) takeBackShortWrite(file.get(), written);
    return false;
}

std::optional<std::string> readFile(const std::string& path) {
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!file || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return readToEnd(file.get());
}

std::optional<std::uint64_t> fileSize(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

std::optional<std::string> readToEnd(int fd) {
    std::string content;
    // The text sized once to the file's size, and filled through a small buffer
    // that stays in the cache: the text is written once, where reading into it
    // would write it twice (once to size it, once by the read). A file that
    // grows meanwhile is read to its end.
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) content.reserve(static_cast<std::size_t>(status.st_size));
    populate(content.data(), content.capacity());
    char buffer[64 << 10];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return content;
        if (got > 0) {
            content.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

}  // namespace assistant::platform::posix
