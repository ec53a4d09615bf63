#include "platform/posix/instance_marker.h"

#include "platform/posix/unique_fd.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace assistant::platform::posix {
namespace {

constexpr const char* kNamePrefix = "kelvodyne-assistant/";
constexpr std::size_t kMaxAbstractName = sizeof(sockaddr_un::sun_path) - 1;

struct SocketAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

SocketAddress abstractAddress(const std::string& socketName) {
    SocketAddress result;
    result.address.sun_family = AF_UNIX;
    // sun_path[0] stays NUL: the abstract namespace, which has no file to go stale.
    std::memcpy(result.address.sun_path + 1, socketName.data(), socketName.size());
    result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + socketName.size());
    return result;
}

// Holds one name; its thread accepts and drops connections, so that the backlog
// of a long-running instance never fills and every look-up gets through.
class Listener {
public:
    explicit Listener(UniqueFd socket)
        : socket_(std::move(socket)), acceptor_([fd = socket_.get()] { acceptUntilShutDown(fd); }) {}

    // Null when the name cannot be had; nameTaken tells a holder apart from a failure.
    static std::unique_ptr<Listener> listen(const std::string& name, bool& nameTaken) {
        nameTaken = false;
        UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!socket) return nullptr;
        const SocketAddress address = abstractAddress(markerSocketName(::geteuid(), name));
        if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address.address), address.length) != 0) {
            nameTaken = errno == EADDRINUSE;
            return nullptr;
        }
        if (::listen(socket.get(), SOMAXCONN) != 0) return nullptr;
        return std::make_unique<Listener>(std::move(socket));
    }

    ~Listener() {
        // Wakes the blocked accept, which then fails with EINVAL.
        ::shutdown(socket_.get(), SHUT_RDWR);
        acceptor_.join();
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    static void acceptUntilShutDown(int fd) {
        for (;;) {
            const int peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer >= 0) {
                ::close(peer);
            } else if (errno == EINVAL || errno == EBADF) {
                return;
            } else if (errno != EINTR && errno != ECONNABORTED) {
                // Out of descriptors or memory: wait instead of spinning on the error.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }

    UniqueFd socket_;
    std::thread acceptor_;
};

class SocketMarker : public InstanceMarker {
public:
    SocketMarker(std::string name, std::unique_ptr<Listener> listener)
        : name_(std::move(name)), listener_(std::move(listener)) {}

    // The new name is bound before the old one is let go; when it cannot be had
    // (two instances ending at once both take the same parting name), the old
    // one is let go all the same, so that a new start can become resident.
    void rename(const std::string& name) override {
        if (name == name_ && listener_) return;
        bool nameTaken = false;
        listener_ = Listener::listen(name, nameTaken);
        name_ = name;
    }

private:
    std::string name_;
    std::unique_ptr<Listener> listener_;
};

}  // namespace

std::string markerSocketName(unsigned uid, const std::string& name) {
    std::string socketName = kNamePrefix + std::to_string(uid) + "/" + name;
    if (socketName.size() <= kMaxAbstractName) return socketName;
    // Too long for a socket address: a hash of the name keeps distinct names apart.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return kNamePrefix + std::to_string(uid) + "/#" + hex;
}

bool instanceExists(const std::string& name) {
    const UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket) return false;
    // A holder that does not accept within this time counts as absent; the
    // creation that follows then finds the name taken and hands over anyway.
    const timeval timeout{0, 250'000};
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const SocketAddress address = abstractAddress(markerSocketName(::geteuid(), name));
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address.address), address.length) != 0) {
        return false;
    }
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid();
}

std::unique_ptr<InstanceMarker> createInstanceMarker(const std::string& name) {
    bool nameTaken = false;
    auto listener = Listener::listen(name, nameTaken);
    if (nameTaken) return nullptr;
    return std::make_unique<SocketMarker>(name, std::move(listener));
}

}  // namespace assistant::platform::posix
