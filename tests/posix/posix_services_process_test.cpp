/*
 * Starts real processes and watches them from outside. Small shell scripts in a temporary folder
 * stand for the started programs and leave their arguments in files beside themselves, which the
 * tests poll because the children run on their own time. Whether a process still exists is read
 * from /proc. Help goes to the command in ASSISTANT_HELP_VIEWER if that is set and not empty, else
 * to the viewer object handed to the services.
 */
#include "platform/posix/posix_services.h"

#include "platform/posix/child_processes.h"
#include "posix/posix_services_test_support.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace assistant::platform::posix {
namespace {

using test_support::eventually;
using test_support::readWholeFile;
using test_support::ScopedEnv;
using test_support::writeWholeFile;

TEST(PosixProcess, CommandLineIsTheArgumentsJoinedWithBlanks) {
    struct Case {
        std::vector<std::string> argv;
        std::string commandLine;
    };
    // The program's name is left out and nothing is quoted. In the last row the blank ending "
    // spaced ", and the two separators around the empty argument, make three blanks in a row.
    const Case cases[] = {
        {{"tarvikmon"}, ""},
        {{"tarvikmon", "Card", "G:\\"}, "Card G:\\"},
        {{"tarvikmon", " spaced ", "", "in  side"}, " spaced   in  side"},
    };
    for (const Case& c : cases) {
        // argv needs writable characters, so the texts are copied. The pointers lead into these
        // strings, which must not change or go away while services is in use.
        std::vector<std::string> texts = c.argv;
        std::vector<char*> argv;
        for (std::string& text : texts) argv.push_back(text.data());
        // Closes the array with a null as main's argv does; the count passed below leaves it out.
        argv.push_back(nullptr);
        PosixServices services(static_cast<int>(c.argv.size()), argv.data());
        EXPECT_EQ(services.commandLine(), c.commandLine);
    }
}

TEST(PosixProcess, ExecutablePathIsThisProgram) {
    PosixServices services(0, nullptr);
    const std::string path = services.executablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    struct stat mine {};
    struct stat named {};
    ASSERT_EQ(::stat("/proc/self/exe", &mine), 0);
    ASSERT_EQ(::stat(path.c_str(), &named), 0);
    // Inodes are compared and not the texts, so another spelling of the same file's path passes as
    // well.
    EXPECT_EQ(mine.st_ino, named.st_ino);
}

// Reaped: no longer a process, not even a zombie.
bool hasGone(pid_t pid) { return !readWholeFile("/proc/" + std::to_string(pid) + "/stat").has_value(); }

// Gone, or a zombie that waits for init, which is no longer our business.
bool hasEnded(pid_t pid) {
    // A process that no longer exists has no stat file; the empty text then has no parenthesis and
    // counts as ended.
    const std::string stat = readWholeFile("/proc/" + std::to_string(pid) + "/stat").value_or("");
    // The program's name stands in parentheses and may itself hold blanks or a ")", so the last
    // one is searched for. The state letter follows two places on: in "12 (sh) Z" the ")" is at 6
    // and the Z at 8.
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z';
}

class StartedPrograms : public ::testing::Test {
protected:
    // A program that writes its arguments, one a line, beside itself.
    std::string writeRecorder(const std::string& name, const std::string& tail = "") {
        const std::string path = folder.file(name);
        // $0 is the path the script was started by, so the arguments land in path + ".args". The
        // tail runs after that file is written.
        writeWholeFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n" + tail);
        ::chmod(path.c_str(), 0700);
        return path;
    }

    test_support::TempFolder folder;
    PosixServices services{0, nullptr};
};

// Each an argument of its own, a blank in it or not (the command line they make
// is the service contract's).
TEST_F(StartedPrograms, EachArgumentArrivesAsOneWithoutAShell) {
    const std::string program = writeRecorder("program");
    ASSERT_TRUE(services.startProgram(program, {"E-04 Ink", "G:\\", "*", "$HOME", "a;b"}, true));
    // A shell would have expanded * and $HOME and split a;b. The whole content is compared on each
    // try, since the file may be seen while still empty.
    EXPECT_TRUE(eventually([&] { return readWholeFile(program + ".args") == "E-04 Ink\nG:\\\n*\n$HOME\na;b\n"; }))
        << readWholeFile(program + ".args").value_or("(none)");
}

TEST_F(StartedPrograms, FinishedChildrenAreReapedWithoutBeingAskedTo) {
    ChildProcesses children(false);
    const pid_t pid = children.start("/bin/true", {});
    ASSERT_GT(pid, 0);
    // An ended child stays a zombie until its parent waits for it. The test itself never does, so
    // its entry can only vanish once something else has reaped it.
    EXPECT_TRUE(eventually([&] { return hasGone(pid); }));
    // One that outlives its ChildProcesses is reaped all the same.
    pid_t orphan = -1;
    {
        ChildProcesses shortLived(true);
        orphan = shortLived.start("/bin/sleep", {"0.05"});
        ASSERT_GT(orphan, 0);
    }
    EXPECT_TRUE(eventually([&] { return hasGone(orphan); }));
}

TEST_F(StartedPrograms, HelpViewerCommandGetsTheTargetAndIsClosedWithWhatItStarted) {
    // The viewer starts a child of its own and stays, as a viewer's wrapper would.
    const std::string viewer = writeRecorder("viewer", "sleep 30 &\necho $! > \"$0.child\"\nwait\n");
    const ScopedEnv variable("ASSISTANT_HELP_VIEWER", viewer.c_str());
    const std::string target = "/opt/Assistant/../Parvela/Help/Printer02.chm::/ink.htm";

    const auto pid = static_cast<pid_t>(services.displayHelp(target));
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(eventually([&] { return readWholeFile(viewer + ".args") == target + "\n"; }));
    pid_t grandchild = 0;
    // The shell creates the file before echo fills it. An empty text gives no match, so the
    // polling goes on until a number is there.
    ASSERT_TRUE(eventually([&] { return std::sscanf(readWholeFile(viewer + ".child").value_or("").c_str(), "%d", &grandchild) == 1; }));

    services.closeAllHelp();
    // Not polled: the viewer must be reaped by the time closeAllHelp returns. waitpid would give 0
    // for a running child and the pid for a zombie; -1 says there is no such child left.
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1) << "the viewer ended and was reaped";
    // The grandchild is no child of this process and cannot be waited for here, so a zombie counts
    // as ended too.
    EXPECT_TRUE(eventually([&] { return hasEnded(grandchild); })) << "and what it started ended too";
}

TEST_F(StartedPrograms, HelpViewerCommandThatCannotStartGivesZero) {
    const ScopedEnv variable("ASSISTANT_HELP_VIEWER", folder.file("missing").c_str());
    EXPECT_EQ(services.displayHelp("/x/Printer02.chm"), 0);
}

// A started program that outlives the instance must not keep its name alive.
TEST_F(StartedPrograms, ChildInheritsNoMarker) {
    const std::string name = "inherit-" + std::to_string(::getpid());
    auto marker = services.createInstanceMarker(name);
    ASSERT_TRUE(marker);
    ChildProcesses children(false);
    const pid_t sleeper = children.start("/bin/sleep", {"30"});
    ASSERT_GT(sleeper, 0);
    // The sleeper is still running here, so a descriptor of the marker that it had inherited would
    // still be open.
    marker.reset();
    EXPECT_FALSE(services.instanceExists(name));
    EXPECT_TRUE(services.createInstanceMarker(name)) << "a new start can take the name";
    ::kill(sleeper, SIGKILL);
    ::waitpid(sleeper, nullptr, 0);
}

class RecordingViewer : public HelpViewer {
public:
    std::intptr_t display(const std::string& target) override {
        targets.push_back(target);
        // A fixed value that no other path here returns, so the test can tell that displayHelp
        // passes on the viewer's own result.
        return 42;
    }
    void closeAll() override { ++closed; }

    std::vector<std::string> targets;
    int closed = 0;
};

TEST_F(StartedPrograms, WithoutTheCommandTheWindowPlatformsViewerShowsHelp) {
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        const ScopedEnv variable("ASSISTANT_HELP_VIEWER", value);
        // Relies on no viewer being set, which in the second round holds only because the first
        // one cleared it at its end.
        EXPECT_EQ(services.displayHelp("/x/Printer02.chm"), 0) << "no viewer at all";

        RecordingViewer viewer;
        services.setHelpViewer(&viewer);
        EXPECT_EQ(services.displayHelp("/x/Printer02.chm::/a.htm"), 42);
        services.closeAllHelp();
        EXPECT_EQ(viewer.targets, std::vector<std::string>{"/x/Printer02.chm::/a.htm"});
        EXPECT_EQ(viewer.closed, 1);
        // viewer ends with this round of the loop while services lives on, so the pointer has to
        // be taken back first.
        services.setHelpViewer(nullptr);
    }
}

}  // namespace
}  // namespace assistant::platform::posix
