#include "platform/posix/instance_marker.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

namespace assistant::platform::posix {
namespace {

// Names of their own, so that runs side by side do not meet.
std::string uniqueName(const std::string& stem) {
    static int counter = 0;
    return stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Runs body in a child that reports readiness through a pipe and then waits to
// be killed; gives the child's pid once it is ready.
template <typename Body>
pid_t holdInChild(Body body) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        const bool ok = body();
        [[maybe_unused]] const ssize_t written = ::write(ready[1], ok ? "1" : "0", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char answer = '0';
    const bool ok = ::read(ready[0], &answer, 1) == 1 && answer == '1';
    ::close(ready[0]);
    if (!ok && pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

void killAndReap(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

TEST(InstanceMarker, NameIsHeldUntilTheMarkerEnds) {
    const std::string name = uniqueName("held");
    EXPECT_FALSE(instanceExists(name));
    {
        const auto marker = createInstanceMarker(name);
        ASSERT_TRUE(marker);
        EXPECT_TRUE(instanceExists(name));
        EXPECT_TRUE(instanceExists(name)) << "a look-up does not use the marker up";
        EXPECT_FALSE(createInstanceMarker(name)) << "the name is taken";
        EXPECT_FALSE(instanceExists(name + "x"));
    }
    EXPECT_FALSE(instanceExists(name));
    EXPECT_TRUE(createInstanceMarker(name));
}

TEST(InstanceMarker, RenameFreesTheOldName) {
    const std::string name = uniqueName("renamed");
    const std::string parting = uniqueName("--------");
    const auto marker = createInstanceMarker(name);
    ASSERT_TRUE(marker);

    marker->rename(parting);
    EXPECT_FALSE(instanceExists(name));
    EXPECT_TRUE(instanceExists(parting));
    const auto successor = createInstanceMarker(name);
    EXPECT_TRUE(successor) << "a new start can become resident";

    // Two instances ending at once both take the parting name: the second
    // cannot have it and still lets its own name go.
    const std::string other = uniqueName("other");
    const auto second = createInstanceMarker(other);
    ASSERT_TRUE(second);
    second->rename(parting);
    EXPECT_FALSE(instanceExists(other));
    EXPECT_TRUE(instanceExists(parting));

    marker->rename(parting);
    EXPECT_TRUE(instanceExists(parting)) << "renaming to its own name keeps it";
}

TEST(InstanceMarker, NameGoesWithAKilledProcess) {
    const std::string name = uniqueName("killed");
    std::unique_ptr<InstanceMarker> held;  // lives on in the child, which waits inside holdInChild
    const pid_t holder = holdInChild([&] {
        held = createInstanceMarker(name);
        return held != nullptr;
    });
    ASSERT_GT(holder, 0);
    EXPECT_TRUE(instanceExists(name));
    EXPECT_FALSE(createInstanceMarker(name));

    killAndReap(holder);
    EXPECT_FALSE(instanceExists(name));
    EXPECT_TRUE(createInstanceMarker(name));
}

TEST(InstanceMarker, LongNamesStayApart) {
    const std::string stem = uniqueName(std::string(150, 'n'));
    const auto marker = createInstanceMarker(stem + "a");
    ASSERT_TRUE(marker);
    EXPECT_TRUE(instanceExists(stem + "a"));
    EXPECT_FALSE(instanceExists(stem + "b"));
    EXPECT_TRUE(createInstanceMarker(stem + "b"));
}

// Anyone may bind any abstract name; a holder of another user is no instance of ours.
TEST(InstanceMarker, HolderOfAnotherUserDoesNotCount) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    const std::string name = uniqueName("foreign");
    const std::string socketName = markerSocketName(::geteuid(), name);
    const pid_t holder = holdInChild([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) return false;
        // Kept open for the child's life; the kernel closes it when the child is killed.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, socketName.data(), socketName.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + socketName.size());
        return fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
               ::listen(fd, 8) == 0;
    });
    ASSERT_GT(holder, 0);
    EXPECT_FALSE(instanceExists(name));
    killAndReap(holder);
}

}  // namespace
}  // namespace assistant::platform::posix
