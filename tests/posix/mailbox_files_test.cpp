/*
 * Tests the mailbox file through which posters hand records to one taker. A post appends to the
 * file at one path; a take moves the waiting bytes out through a second, kept file, which the
 * fixture then removes so that the next take starts afresh. The cases cover permissions, links,
 * fifos and other users' files, failed writes, a file swapped between open and lock, and finally
 * several processes posting while the test takes.
 */
#include "platform/posix/mailbox_files.h"

#include "posix/posix_services_test_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <vector>

namespace assistant::platform::posix {
namespace {

using test_support::readWholeFile;
using test_support::writeWholeFile;

class MailboxFiles : public ::testing::Test {
protected:
    // A take, and the kept batch gone as once the resident has run it.
    MailboxTake take() const {
        MailboxTake taken = tryTakeMailbox(path, kept);
        // Also expected to succeed after a take that found nothing, so a kept file that isn't
        // there counts as removed.
        EXPECT_TRUE(removeMailboxFile(kept));
        return taken;
    }

    // Declared before the two paths, which are built from it: members are initialised in the order
    // of their declaration.
    test_support::TempFolder folder;
    const std::string path = folder.file("tarvikmon.tmp");
    const std::string kept = folder.file("tarvikmon-batch.tmp");
};

TEST_F(MailboxFiles, PostCreatesAFileOnlyItsOwnerCanRead) {
    ASSERT_TRUE(tryPostToMailbox(path, "|A").posted);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type bits, leaving read and write for the owner and nothing for
    // group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(MailboxFiles, AFileBesideTheMailboxIsUsedOnlyWhenItIsAPlainFileOfOurOwn) {
    const std::string other = folder.file("elsewhere");
    writeWholeFile(other, "|X");
    ASSERT_EQ(::symlink(other.c_str(), kept.c_str()), 0);
    EXPECT_EQ(readMailboxFile(kept), std::nullopt);
    EXPECT_EQ(openMailboxFile(kept), nullptr) << "nothing is appended to what a link names";
    ASSERT_TRUE(removeMailboxFile(kept));
    EXPECT_EQ(readWholeFile(other), "|X") << "a link goes, never what it names";
    // Only root can give a file away, so the ownership half runs just there; the link half above
    // runs for every user.
    if (::geteuid() == 0) {
        writeWholeFile(kept, "|theirs");
        ASSERT_EQ(::chown(kept.c_str(), 65534, 65534), 0);
        EXPECT_EQ(readMailboxFile(kept), std::nullopt);
    }
}

TEST_F(MailboxFiles, SymbolicLinkIsNeitherFollowedNorTaken) {
    const std::string target = folder.file("elsewhere");
    writeWholeFile(target, "|X");
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);

    // A link counts as no mailbox at all for the taker, while the poster gets a failure that names
    // the reason.
    EXPECT_EQ(take().status, MailboxStatus::Missing);
    EXPECT_EQ(tryPostToMailbox(path, "|A").failure, path + " is a symbolic link");

    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link stays";
    EXPECT_EQ(readWholeFile(target), "|X");
}

TEST_F(MailboxFiles, FileOfAnotherUserIsNeitherWrittenNorTaken) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
    writeWholeFile(path, "|X");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);

    EXPECT_EQ(take().status, MailboxStatus::Missing);
    EXPECT_EQ(tryPostToMailbox(path, "|A").failure, path + " belongs to another user");
    EXPECT_EQ(readWholeFile(path), "|X");
}

// Opened for writing, a fifo would hold the post until a reader came.
TEST_F(MailboxFiles, AFifoIsNeitherWrittenNorTaken) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(take().status, MailboxStatus::Missing);
    const MailboxPost post = tryPostToMailbox(path, "|A");
    EXPECT_FALSE(post.posted);
    EXPECT_EQ(post.failure, path + " is not a plain file");
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode)) << "left where it was";
}

TEST_F(MailboxFiles, AFolderThatCannotBeWrittenFailsThePostAndSaysWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes any folder";
    // Mode 0500 still lets the folder be listed and entered, but no file can be created in it. The
    // mode is put back straight after the post, before the result is checked.
    ASSERT_EQ(::chmod(folder.file("").c_str(), 0500), 0);
    const MailboxPost post = tryPostToMailbox(path, "|A");
    ::chmod(folder.file("").c_str(), 0700);
    EXPECT_EQ(post.failure, "cannot create " + path + ": Permission denied");
}

// On a full disk: no half record in front of the next attempt's whole one, and
// no empty file for the resident to take at every tick.
TEST_F(MailboxFiles, APostThatCannotWriteTakesItsBytesBackAndLeavesNoFileOfItsOwn) {
    {
        // With a limit of zero bytes the file can be created but nothing written to it, which
        // stands in for a full disk. The limit holds until the end of this block.
        const test_support::FileSizeLimit full(0);
        const MailboxPost post = tryPostToMailbox(path, "|A");
        EXPECT_FALSE(post.posted);
        EXPECT_EQ(post.failure, "cannot write " + path + ": File too large");
    }
    EXPECT_FALSE(readWholeFile(path));
    {
        // "|ABCDEF" has 7 bytes, so at most 4 fit and the new file must go. "|A" takes 2 and fits;
        // "|BCDE" would then bring the file to 7, so whatever part of it was written must be cut
        // off again, back to those 2 bytes.
        const test_support::FileSizeLimit nearlyFull(4);
        EXPECT_FALSE(tryPostToMailbox(path, "|ABCDEF").posted);
        EXPECT_FALSE(readWholeFile(path)) << "cut short and made by this post";
        ASSERT_TRUE(tryPostToMailbox(path, "|A").posted);
        EXPECT_FALSE(tryPostToMailbox(path, "|BCDE").posted);
    }
    EXPECT_EQ(readWholeFile(path), "|A") << "the earlier record stays, the torn one is gone";
}

// The file changes between a poster's open and its lock, as a taker may change it.
TEST_F(MailboxFiles, PosterWhoseFileWasRemovedOrReplacedWritesNothing) {
    ASSERT_TRUE(tryPostToMailbox(path, "|A").posted);
    // The open and the locked append are called apart here, so that the test can change the file
    // in between.
    const MailboxFile removed = openMailboxForPost(path);
    ASSERT_TRUE(removed.fd);
    ASSERT_EQ(take().bytes, "|A");
    EXPECT_FALSE(appendUnderLock(removed, path, "|B").posted) << "would be lost with the removed file";
    ASSERT_TRUE(tryPostToMailbox(path, "|B").posted) << "the next attempt opens a new file";
    EXPECT_EQ(readWholeFile(path), "|B");

    const MailboxFile replaced = openMailboxForPost(path);
    ASSERT_TRUE(replaced.fd);
    writeWholeFile(folder.file("other"), "|C");
    // The path exists again but names a different file from the open one, so finding some file
    // there is not enough for the poster to go on.
    ASSERT_EQ(::rename(folder.file("other").c_str(), path.c_str()), 0);
    EXPECT_FALSE(appendUnderLock(replaced, path, "|D").posted);
    EXPECT_EQ(readWholeFile(path), "|C");
}

// Posters in several processes and a taker at the same time: every record is
// taken exactly once, and each poster's records stay in its order.
TEST_F(MailboxFiles, ConcurrentPostersLoseNothingAndDoubleNothing) {
    constexpr int kPosters = 6;
    constexpr int kPostsEach = 40;
    std::vector<pid_t> children;
    for (int poster = 0; poster < kPosters; ++poster) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves only through _exit, so it never returns into the test runner or runs
        // the fixture's destructors on what the parent still uses.
        if (pid == 0) {
            for (int post = 0; post < kPostsEach; ++post) {
                char record[32];
                std::snprintf(record, sizeof record, "|%d.%d", poster, post);
                // Stands in for the caller's retries.
                while (!tryPostToMailbox(path, record).posted) ::usleep(200);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }

    std::string taken;
    const auto takeOnce = [&] {
        const MailboxTake once = take();
        if (once.status == MailboxStatus::Taken) taken += once.bytes;
    };
    // WNOHANG keeps the loop taking while posters still run; waitpid gives 0 when no child has
    // ended, and the count falls only for one that has.
    for (int running = kPosters; running > 0;) {
        takeOnce();
        ::usleep(300);
        int status = 0;
        if (::waitpid(-1, &status, WNOHANG) > 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            --running;
        }
    }
    // The last poster may have posted after the loop's last take and before it was reaped. This
    // take collects that rest, after which the mailbox must be gone.
    takeOnce();
    EXPECT_EQ(take().status, MailboxStatus::Missing);

    std::map<int, int> nextPost;
    int records = 0;
    // Begins past the first bar and steps from bar to bar. For "|0.0|1.0" the first record is cut
    // from 1 to 4; the second starts at 5, finds no further bar and ends at the size, 8. The start
    // then becomes 9 and the loop stops with 2 records.
    for (std::size_t start = 1; start <= taken.size(); ++records) {
        const std::size_t end = std::min(taken.find('|', start), taken.size());
        int poster = -1;
        int post = -1;
        ASSERT_EQ(std::sscanf(taken.substr(start, end - start).c_str(), "%d.%d", &poster, &post), 2) << taken;
        // Each poster's counter starts at 0 and must match its next number, so a gap, a repeat or
        // a swap within one poster shows here.
        EXPECT_EQ(post, nextPost[poster]++) << "poster " << poster;
        start = end + 1;
    }
    // The order check can't notice records missing from a poster's end; the total of 6 times 40,
    // or 240, does.
    EXPECT_EQ(records, kPosters * kPostsEach);
}

}  // namespace
}  // namespace assistant::platform::posix
