#include "platform/posix/instance_marker.h"

#include "posix/posix_services_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace assistant::platform::posix {
namespace {

namespace fs = std::filesystem;
using test_support::ScopedEnv;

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

// Every test keeps its markers in a session folder of its own.
class InstanceMarkerTest : public ::testing::Test {
protected:
    InstanceMarkerTest() { fs::permissions(runtime, fs::perms::owner_all); }

    test_support::TempFolder folder;
    const std::string runtime = folder.file("");
    ScopedEnv session{"XDG_RUNTIME_DIR", runtime.c_str()};
    const std::string noLoginFolder = folder.file("no-login-folder");  // a login without one
};

TEST_F(InstanceMarkerTest, NameIsHeldUntilTheMarkerEnds) {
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
    EXPECT_TRUE(fs::exists(fs::path(runtime) / "kelvodyne-assistant" / markerFileName(name, "")))
        << "the marker lives in the session's folder";
}

TEST_F(InstanceMarkerTest, RenameFreesTheOldName) {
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

// What a killed holder leaves behind (its file) is no marker: nothing goes stale.
TEST_F(InstanceMarkerTest, NameGoesWithAKilledProcess) {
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

TEST_F(InstanceMarkerTest, ScopesAndLongNamesStayApart) {
    const std::string stem = uniqueName(std::string(300, 'n'));
    const auto marker = createInstanceMarker(stem + "a", "x::1");
    ASSERT_TRUE(marker);
    EXPECT_TRUE(instanceExists(stem + "a", "x::1"));
    EXPECT_FALSE(instanceExists(stem + "b", "x::1"));
    EXPECT_FALSE(instanceExists(stem + "a", "x::2")) << "a start on another display finds no instance";
    EXPECT_FALSE(instanceExists(stem + "a")) << "nor one without a display";
    EXPECT_TRUE(createInstanceMarker(stem + "a", "x::2"));

    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"a@b", ""}, {"a", "b"}, {"a/b", ""}, {"a%2Fb", ""}, {"..", ""}, {"", ""}, {"a\nb", ""}, {"a\n", "b"},
        {std::string(300, 'n'), ""}, {std::string(301, 'n'), ""}};
    std::set<std::string> fileNames;
    for (const auto& [name, scope] : pairs) {
        const std::string fileName = markerFileName(name, scope);
        EXPECT_LE(fileName.size(), 255u);
        EXPECT_EQ(fileName.find('/'), std::string::npos) << fileName;
        EXPECT_NE(fileName, "..");
        EXPECT_TRUE(fileNames.insert(fileName).second) << fileName << " is given twice";
    }
}

TEST(ScopedPath, NamesTheScopeBeforeTheExtension) {
    EXPECT_EQ(scopedPath("/w/tarvikmon.tmp", ""), "/w/tarvikmon.tmp");
    EXPECT_EQ(scopedPath("/w/tarvikmon.tmp", "x::1"), "/w/tarvikmon@x::1.tmp");
    EXPECT_EQ(scopedPath("/w.d/tarvikmon", "x::1"), "/w.d/tarvikmon@x::1");
    EXPECT_EQ(scopedPath("/w/t.tmp", "wayland:/run/w-0"), "/w/t@wayland:%2Frun%2Fw-0.tmp");
}

// The poll's kept buffers: each path replaces whatever the buffer held before.
TEST(ScopedPath, IntoAKeptBufferReplacesWhatItHeld) {
    std::string into = "/a/much/longer/path/that/was/scoped/before@x::9.tmp";
    scopePathInto(into, "t.tmp", scopeInFileNames("x::1"));
    EXPECT_EQ(into, "t@x::1.tmp");
    scopePathInto(into, "t-batch.tmp", "");
    EXPECT_EQ(into, "t-batch.tmp");
}

TEST_F(InstanceMarkerTest, TheDisplayIsTheOneQtWouldUse) {
    struct Case {
        const char* platform;
        const char* wayland;
        const char* x;
        std::string want;
    };
    const std::vector<Case> cases = {
        {nullptr, nullptr, ":1", "x::1"},
        {nullptr, nullptr, ":1.0", "x::1"},
        {nullptr, nullptr, "unix:1.2", "x::1"},
        {nullptr, nullptr, "remote:10.0", "x:remote:10"},
        {nullptr, "wayland-0", ":1", "wayland:wayland-0"},
        {"xcb", "wayland-0", ":1", "x::1"},
        {"xcb", "wayland-0", nullptr, "wayland:wayland-0"},
        {"wayland", "wayland-1", nullptr, "wayland:wayland-1"},
        {nullptr, "", "", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        const ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
        const ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        const ScopedEnv x("DISPLAY", c.x);
        EXPECT_EQ(displayScope(), c.want) << (c.x ? c.x : "(no DISPLAY)");
    }
}

// Only a folder of this user's alone holds the markers; another is passed over.
TEST_F(InstanceMarkerTest, TheSessionFolderIsUsedOnlyWhenItIsTheUsersAlone) {
    const std::string name = uniqueName("folder");
    struct Case {
        std::string folder;
        fs::perms mode;
        bool used;
    };
    const std::vector<Case> cases = {
        {folder.file("private"), fs::perms::owner_all, true},
        {folder.file("shared"), fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all, false},
        {folder.file("readable"), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        fs::create_directory(c.folder);
        fs::permissions(c.folder, c.mode);
        const ScopedEnv variable("XDG_RUNTIME_DIR", c.folder.c_str());
        const auto marker = createInstanceMarker(name);
        ASSERT_TRUE(marker);
        EXPECT_TRUE(instanceExists(name)) << "found where it was made";
        EXPECT_EQ(fs::exists(fs::path(c.folder) / "kelvodyne-assistant"), c.used);
    }
    const ScopedEnv relative("XDG_RUNTIME_DIR", "relative/folder");
    EXPECT_TRUE(createInstanceMarker(uniqueName("relative")));
}

// Without a session folder the markers live in the temporary folder; where
// someone else made that one first, in the user's cache folder.
TEST_F(InstanceMarkerTest, WithoutASessionFolderATakenTemporaryFolderIsPassedOver) {
    const ScopedEnv noSession("XDG_RUNTIME_DIR", nullptr);
    const ScopedEnv temporary("TMPDIR", folder.file("tmp").c_str());
    const ScopedEnv cache("XDG_CACHE_HOME", folder.file("cache").c_str());
    fs::create_directory(folder.file("tmp"));
    const std::string ours = folder.file("tmp/kelvodyne-assistant-" + std::to_string(::geteuid()));
    const std::string inCache = folder.file("cache/kelvodyne-assistant");

    const std::string name = uniqueName("temporary");
    {
        const auto marker = createInstanceMarker(name, "", noLoginFolder);
        ASSERT_TRUE(marker);
        EXPECT_TRUE(instanceExists(name, "", noLoginFolder));
        EXPECT_TRUE(fs::exists(fs::path(ours) / markerFileName(name, "")));
        EXPECT_FALSE(fs::exists(inCache));
    }
    // Taken first: by another user where the test may act as one, else made open to everyone.
    fs::remove_all(ours);
    fs::create_directory(ours);
    fs::permissions(ours, fs::perms::all);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(ours.c_str(), 65534, 65534), 0);
    }
    const std::string taken = uniqueName("taken");
    const auto marker = createInstanceMarker(taken, "", noLoginFolder);
    ASSERT_TRUE(marker);
    EXPECT_TRUE(instanceExists(taken, "", noLoginFolder)) << "a later start still finds the resident";
    EXPECT_FALSE(createInstanceMarker(taken, "", noLoginFolder)) << "and no second one is made";
    EXPECT_TRUE(fs::exists(fs::path(inCache) / markerFileName(taken, "")));
    EXPECT_FALSE(fs::exists(fs::path(ours) / markerFileName(taken, "")));
}

// A session with a folder of its own never sees a resident that a session without
// one made in the temporary folder, even before its own folder holds a marker.
TEST_F(InstanceMarkerTest, ASessionFolderNeverFallsBackToTheTemporaryFolder) {
    const ScopedEnv temporary("TMPDIR", folder.file("tmp").c_str());
    fs::create_directory(folder.file("tmp"));
    const std::string name = uniqueName("sessions");
    std::unique_ptr<InstanceMarker> elsewhere;
    {
        const ScopedEnv noSession("XDG_RUNTIME_DIR", nullptr);
        elsewhere = createInstanceMarker(name, "", noLoginFolder);
        ASSERT_TRUE(elsewhere);
    }
    const std::string fresh = folder.file("fresh-session");
    fs::create_directory(fresh);
    fs::permissions(fresh, fs::perms::owner_all);
    const ScopedEnv session("XDG_RUNTIME_DIR", fresh.c_str());
    EXPECT_FALSE(instanceExists(name, "", noLoginFolder));
    EXPECT_TRUE(createInstanceMarker(name, "", noLoginFolder)) << "this session becomes resident on its own";
}

// One desktop, two launchers: one passes XDG_RUNTIME_DIR on and one does not.
// Without the variable a start looks in the folder that the login manager made
// for the user, which is where the variable points on such a desktop.
TEST_F(InstanceMarkerTest, AStartWithoutTheVariableFindsTheResidentInTheLoginFolder) {
    const std::string name = uniqueName("launchers");
    const std::string login = runtime;
    const auto resident = createInstanceMarker(name, "x::0", noLoginFolder);
    ASSERT_TRUE(resident);
    const ScopedEnv noSession("XDG_RUNTIME_DIR", nullptr);
    EXPECT_TRUE(instanceExists(name, "x::0", login));
    EXPECT_FALSE(createInstanceMarker(name, "x::0", login)) << "no second resident";
    EXPECT_FALSE(instanceExists(name, "x::0", noLoginFolder)) << "without a login folder, the temporary one";

    const std::string shared = folder.file("shared-login");
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all);
    EXPECT_FALSE(instanceExists(name, "x::0", shared)) << "a login folder open to others is passed over";
}

// Another local user can neither take this user's marker nor block it: the old
// way of squatting (an abstract socket of our name) and opening our folder both fail.
TEST_F(InstanceMarkerTest, AnotherUserCanNeitherTakeNorBlockTheMarker) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    const std::string name = uniqueName("foreign");
    const std::string socketName = "kelvodyne-assistant/" + std::to_string(::geteuid()) + "/" + name;
    const std::string ourFolder = runtime + "/kelvodyne-assistant";
    ASSERT_TRUE(createInstanceMarker(uniqueName("first")));  // the session folder exists
    const pid_t squatter = holdInChild([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) return false;
        // Kept open for the child's life; the kernel closes it when the child is killed.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, socketName.data(), socketName.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + socketName.size());
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                           ::listen(fd, 8) == 0;
        const std::string file = ourFolder + "/" + markerFileName(name, "");
        return bound && ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666) < 0;
    });
    ASSERT_GT(squatter, 0);
    EXPECT_FALSE(instanceExists(name));
    const auto marker = createInstanceMarker(name);
    EXPECT_TRUE(marker) << "a squatter must not make every start a later start";
    EXPECT_TRUE(instanceExists(name));
    killAndReap(squatter);
}

}  // namespace
}  // namespace assistant::platform::posix
