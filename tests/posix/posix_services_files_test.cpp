/*
 * Runs the file services on real files in a temporary folder: appending to a log, reading to the
 * end of a stream, and writing a trace. The states that are hard to reach are produced for real,
 * with a file size limit for the full disk, threads for competing writers and forked children for
 * a pipe's writer and a process that ends. An append reports whether a usable log was found, not
 * whether the line was stored, so the tests also read the file back.
 */
#include "platform/posix/posix_services.h"

#include "platform/posix/plain_files.h"
#include "platform/posix/trace_file.h"
#include "platform/posix/unique_fd.h"
#include "posix/posix_services_test_support.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <thread>
#include <vector>

namespace assistant::platform::posix {
namespace {

using test_support::readWholeFile;
using test_support::writeWholeFile;

class PosixFiles : public ::testing::Test {
protected:
    // Must stay ahead of log, whose initializer calls folder.file: members are initialized in the
    // order of their declaration.
    test_support::TempFolder folder;
    PosixServices services{0, nullptr};
    const std::string log = folder.file("tarvikmon.log");
};

TEST_F(PosixFiles, AFifoIsNoLog) {
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(services.isOrdinaryFile(fifo));
    // An ordinary blocking open of a FIFO waits for the other end, and nothing here opens one.
    // Such an open would hang the test instead of failing it.
    EXPECT_FALSE(services.appendToExistingFile(fifo, "one\r\n"));
    EXPECT_FALSE(services.readFile(fifo)) << "and does not hang";
}

TEST_F(PosixFiles, ALogReachedThroughASymbolicLinkIsNoLog) {
    const std::string target = folder.file("elsewhere");
    writeWholeFile(target, "theirs\n");
    // The target is an ordinary file, so a check that followed the link would accept it. Reading
    // the target afterwards shows that nothing was written through the link.
    ASSERT_EQ(::symlink(target.c_str(), log.c_str()), 0);
    EXPECT_FALSE(services.isOrdinaryFile(log));
    EXPECT_FALSE(services.appendToExistingFile(log, "one\r\n"));
    EXPECT_EQ(readWholeFile(target), "theirs\n");
}

// Else the next line, once there is room again, is glued onto the torn one.
TEST_F(PosixFiles, ALineCutShortOnAFullDiskIsTakenBack) {
    writeWholeFile(log, "old\r\n");
    {
        // The log holds 5 bytes and the longer line has 13, so only 5 of those fit under the limit
        // of 10. Once they are taken back, "two\r\n" fills the file to exactly 10; had they
        // stayed, it would have no room.
        const test_support::FileSizeLimit nearlyFull(10);
        EXPECT_TRUE(services.appendToExistingFile(log, "longer line\r\n"));
        EXPECT_TRUE(services.appendToExistingFile(log, "two\r\n")) << "still fits";
    }
    EXPECT_TRUE(services.appendToExistingFile(log, "next\r\n"));
    EXPECT_EQ(readWholeFile(log), "old\r\ntwo\r\nnext\r\n");
}

// Where an append comes in pieces (a network file system, a write cut short and
// finished), every writer's lock keeps other lines from landing between them.
TEST_F(PosixFiles, ManyWritersKeepEveryLineWhole) {
    // The file has to exist before the threads start, since the writers below open it without
    // O_CREAT.
    writeWholeFile(log, "");
    constexpr int kWriters = 8;
    constexpr int kLines = 200;
    const auto lineOf = [](int writer, int n) {
        return "writer " + std::to_string(writer) + " line " + std::to_string(n) + "\r\n";
    };
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.emplace_back([&, writer] {
            for (int n = 0; n < kLines; ++n) {
                const std::string line = lineOf(writer, n);
                // Even writers use the function under test and odd ones write by hand, so each
                // kind has to respect the other's lock.
                if (writer % 2 == 0) {
                    appendToExistingFile(log, line);
                    continue;
                }
                // A writer on such a system: the line in two writes, under the lock.
                const UniqueFd file(::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
                // A failed ASSERT returns from the lambda only, which ends this writer; its
                // missing lines then show up in the final comparison.
                ASSERT_TRUE(file);
                // The lock belongs to the open file, not to the process. As each line opens the
                // log anew, threads of one process shut each other out too.
                ASSERT_EQ(::flock(file.get(), LOCK_EX), 0);
                const std::size_t half = line.size() / 2;
                // The pause after this first half gives a writer that ignores the lock time to
                // land its line in the middle.
                ASSERT_EQ(::write(file.get(), line.data(), half), static_cast<ssize_t>(half));
                ::usleep(100);
                ASSERT_EQ(::write(file.get(), line.data() + half, line.size() - half),
                          static_cast<ssize_t>(line.size() - half));
                ::flock(file.get(), LOCK_UN);
                ::usleep(1000);
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    // The order between writers is not fixed, so the lines are compared as multisets, which still
    // notice a lost, doubled or torn line among the 1600.
    std::multiset<std::string> written, wanted;
    const std::string content = *readWholeFile(log);
    for (std::size_t at = 0, end; (end = content.find("\r\n", at)) != std::string::npos; at = end + 2)
        written.insert(content.substr(at, end + 2 - at));
    for (int writer = 0; writer < kWriters; ++writer)
        for (int n = 0; n < kLines; ++n) wanted.insert(lineOf(writer, n));
    EXPECT_EQ(written, wanted);
}

TEST_F(PosixFiles, LogThatCannotBeWrittenStillCountsAsFound) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes to read-only files";
    writeWholeFile(log, "old\r\n");
    ASSERT_EQ(::chmod(log.c_str(), 0444), 0);
    EXPECT_TRUE(services.appendToExistingFile(log, "one\r\n"));
    EXPECT_EQ(readWholeFile(log), "old\r\n");
}

// Past the size the file had when it was opened: what a writer adds meanwhile, or
// a stream without a size, is read to its end too.
TEST_F(PosixFiles, ReadingGoesOnPastTheSizeFirstSeen) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // More than a Linux pipe holds by default (65536 bytes), so the write blocks until the other
    // side reads. That is why the writer is a process of its own.
    const std::string content(300000, 'y');
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::close(pipe[0]);
        const bool whole = ::write(pipe[1], content.data(), content.size()) == static_cast<ssize_t>(content.size());
        ::_exit(whole ? 0 : 1);
    }
    ::close(pipe[1]);
    // Reading can only come to an end because the parent has closed its own copy of the write end;
    // with that open, the pipe would never report its end.
    EXPECT_EQ(readToEnd(pipe[0]), content);
    ::close(pipe[0]);
    ::waitpid(writer, nullptr, 0);
}

TEST_F(PosixFiles, TraceAppendsAndTheEndOfTheProcessAddsItsExitEvent) {
    const std::string tracePath = folder.file("trace.jsonl");
    writeWholeFile(tracePath, "earlier\n");
    const test_support::ScopedEnv variable("ASSISTANT_TRACE", tracePath.c_str());

    // endProcess ends the process that calls it, so it runs in a child and the test program lives
    // on to look at the exit code and the trace.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto trace = openTraceFromEnvironment();
        PosixServices ending(0, nullptr, trace.get());
        ending.endProcess(7);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    // The earlier line still standing first shows that the trace was opened for appending, and the
    // pid is the one fork gave for the child.
    EXPECT_EQ(readWholeFile(tracePath),
              "earlier\n{\"pid\":" + std::to_string(child) + ",\"event\":\"exit\",\"code\":7}\n");
}

TEST_F(PosixFiles, NoTraceWithoutTheVariable) {
    // The cast gives the list a single element type; a bare nullptr beside "" would leave it
    // undeducible.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        const test_support::ScopedEnv variable("ASSISTANT_TRACE", value);
        EXPECT_FALSE(openTraceFromEnvironment());
    }
}

}  // namespace
}  // namespace assistant::platform::posix
