/*
 * Holds an exclusive flock on an open file for as long as the SessionLock that owns the descriptor
 * lives.
 */
#include "bridge/session_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

namespace assistant::bridge {

std::optional<SessionLock> SessionLock::take(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::nullopt;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return SessionLock(fd);
}

// The source is left with -1, so its destructor does not close the descriptor and drop the lock.
SessionLock::SessionLock(SessionLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SessionLock::~SessionLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace assistant::bridge
