#include "platform/posix/plain_files.h"

#include "platform/posix/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace assistant::platform::posix {

bool isOrdinaryFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool appendToExistingFile(const std::string& path, std::string_view bytes) {
    if (!isOrdinaryFile(path)) return false;
    // Never O_CREAT: a log that was deleted meanwhile stays deleted. O_NONBLOCK
    // keeps a file swapped for a FIFO from hanging the program.
    const UniqueFd file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK));
    if (file) {
        [[maybe_unused]] const ssize_t written = ::write(file.get(), bytes.data(), bytes.size());
    }
    return true;
}

std::optional<std::string> readFile(const std::string& path) {
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!file || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return readToEnd(file.get());
}

std::optional<std::string> readToEnd(int fd) {
    std::string content;
    // Sized once: growing by doubling would hold up to three times a large file.
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) content.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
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
