// One bridge per user: both the XDG autostart entry and the systemd user unit
// may start one. The lock file lies in the user's own working folder, where no
// one else can take it first.
#pragma once

#include <filesystem>
#include <optional>

namespace assistant::bridge {

class SessionLock {
public:
    // Nothing when another process holds the lock.
    static std::optional<SessionLock> take(const std::filesystem::path& path);
    SessionLock(SessionLock&& other) noexcept;
    SessionLock& operator=(SessionLock&&) = delete;
    ~SessionLock();

private:
    explicit SessionLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace assistant::bridge
