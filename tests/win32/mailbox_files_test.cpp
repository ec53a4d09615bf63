#include "platform/win32/mailbox_files.h"
#include "platform/win32/plain_files.h"

#include "win32/win32_test_support.h"

#include <set>
#include <thread>
#include <vector>

namespace assistant::platform::win32 {
namespace {

using test_support::HeldFile;
using test_support::readWholeFile;
using test_support::writeWholeFile;

class MailboxFiles : public ::testing::Test {
protected:
    // A take, and the kept batch gone as once the resident has run it.
    MailboxTake take() const {
        MailboxTake taken = tryTakeMailbox(path, kept);
        EXPECT_TRUE(removeMailboxFile(kept));
        return taken;
    }

    test_support::TempFolder folder;
    const std::string path = folder.file("tarvikmon.tmp");
    const std::string kept = folder.file("tarvikmon-batch.tmp");
};

// The sharing rules: a poster shares nothing; a taker lets only readers in.
TEST_F(MailboxFiles, EachSideWaitsWhileTheOtherHoldsTheFile) {
    writeWholeFile(path, "|A");
    {
        const HeldFile poster(path, GENERIC_READ | GENERIC_WRITE, 0);
        EXPECT_EQ(take().status, MailboxStatus::Busy);
        EXPECT_FALSE(tryPostToMailbox(path, "|B").posted);
    }
    {
        const HeldFile reader(path, GENERIC_READ, FILE_SHARE_READ);
        EXPECT_FALSE(tryPostToMailbox(path, "|B").posted) << "a post needs write access, which a taker denies";
        EXPECT_EQ(take().status, MailboxStatus::Busy) << "the take deletes, which a reader denies";
    }
    EXPECT_EQ(readWholeFile(path), "|A");
    EXPECT_EQ(take().bytes, "|A");
}

TEST_F(MailboxFiles, WhatIsNotAPlainFileOfOneNameIsNeitherWrittenNorTaken) {
    const std::string other = folder.file("elsewhere.txt");
    writeWholeFile(other, "kept");
    ASSERT_TRUE(::CreateHardLinkA(path.c_str(), other.c_str(), nullptr));
    EXPECT_EQ(tryPostToMailbox(path, "|A").failure, path + " has another name (a hard link)");
    EXPECT_EQ(take().status, MailboxStatus::Missing);
    EXPECT_EQ(readMailboxFile(path), std::nullopt);
    EXPECT_EQ(readWholeFile(other), "kept");
    ASSERT_TRUE(::DeleteFileA(path.c_str()));

    ASSERT_TRUE(::CreateDirectoryA(path.c_str(), nullptr));
    EXPECT_EQ(tryPostToMailbox(path, "|A").failure, path + " is a folder");
    EXPECT_EQ(take().status, MailboxStatus::Missing) << "a folder is no reason to retry";
    ::RemoveDirectoryA(path.c_str());
}

TEST_F(MailboxFiles, APathInAMissingFolderIsNeitherCreatedNorRetried) {
    const std::string missingFolder = folder.file("no-such-folder\\tarvikmon.tmp");
    EXPECT_FALSE(tryPostToMailbox(missingFolder, "|B").posted);
    EXPECT_EQ(tryTakeMailbox(missingFolder, kept).status, MailboxStatus::Missing);
}

TEST(PlainFiles, AppendOnlyToAFileThatExists) {
    const test_support::TempFolder folder;
    const std::string log = folder.file("tarvikmon.log");
    EXPECT_FALSE(appendToExistingFile(log, "line\r\n"));
    EXPECT_FALSE(readWholeFile(log)) << "never created";
    writeWholeFile(log, "");
    EXPECT_TRUE(appendToExistingFile(log, "one\r\n"));
    {
        // Another process that writes the log at the same time.
        const HeldFile other(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE);
        EXPECT_TRUE(appendToExistingFile(log, "two\r\n"));
    }
    EXPECT_EQ(readWholeFile(log), "one\r\ntwo\r\n");
    EXPECT_EQ(readFile(log), "one\r\ntwo\r\n");
    EXPECT_FALSE(readFile(folder.file("absent.txt")));
    EXPECT_TRUE(isOrdinaryFile(log));
    EXPECT_FALSE(isOrdinaryFile(folder.path()));
    EXPECT_FALSE(isOrdinaryFile(folder.file("absent.txt")));
}

// Starts of the program log at the same moment; not every file system makes an append one piece.
TEST(PlainFiles, LinesAppendedAtOnceByManyWritersStayWhole) {
    const test_support::TempFolder folder;
    const std::string log = folder.file("tarvikmon.log");
    writeWholeFile(log, "");
    constexpr int kWriters = 8;
    constexpr int kLines = 500;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer)
        writers.emplace_back([&log, writer] {
            for (int line = 0; line < kLines; ++line)
                appendToExistingFile(log, "writer " + std::to_string(writer) + " line " + std::to_string(line) + "\r\n");
        });
    for (std::thread& writer : writers) writer.join();
    const std::string text = readWholeFile(log).value_or("");
    std::multiset<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.insert(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(kWriters * kLines)) << "no line lost or torn in two";
    for (int writer = 0; writer < kWriters; ++writer)
        for (int line = 0; line < kLines; ++line)
            ASSERT_EQ(lines.count("writer " + std::to_string(writer) + " line " + std::to_string(line)), 1u)
                << "writer " << writer << " line " << line;
}

}  // namespace
}  // namespace assistant::platform::win32
