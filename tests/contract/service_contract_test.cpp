/*
 * Runs the same cases against the in-memory fake and the services of the system the build runs on,
 * so that tests using the fake can rely on what the real services do. A case arranges files
 * through the subject, as another program would, acts through sys(), and checks both the returned
 * value and what the subject then reads from outside. The mailbox cases follow one path: posts
 * append to a file, a take moves it aside to a kept file, and the caller removes that file when
 * done. The rest cover the log, plain reading and the settings.
 */
#include "contract/subjects.h"

#include <memory>
#include <vector>

namespace assistant::testing {
namespace {

using platform::MailboxStatus;
using platform::SettingValue;

using Subjects = ::testing::Types<FakeSubject, SystemSubject>;
// This has to come before the cases, since TYPED_TEST looks up the type list registered here.
// Every case gets a new fixture for each subject, so nothing carries over from one case to the
// next.
TYPED_TEST_SUITE(ServiceContract, Subjects, SubjectNames);

TYPED_TEST(ServiceContract, WhatIsPostedIsTakenInOrderAndTheTakeLeavesNoMailbox) {
    const std::string mailbox = this->subject.path("tarvikmon.tmp");
    const std::string kept = this->subject.path("tarvikmon-batch.tmp");
    // Posts are joined with nothing put between them: the last row must come back as "|x|y||z". A
    // lone "|" counts as content like the rest.
    const std::vector<std::vector<std::string>> cases = {{"|"}, {"|A"}, {"|A", "|B c"}, {"|x|y", "|", "|z"}};
    for (const auto& posts : cases) {
        std::string expected;
        for (const std::string& post : posts) {
            ASSERT_TRUE(this->sys().tryPostToMailbox(mailbox, post).posted) << post;
            expected += post;
        }
        const platform::MailboxTake take = this->sys().tryTakeMailbox(mailbox, kept);
        EXPECT_EQ(take.status, MailboxStatus::Taken);
        EXPECT_EQ(take.bytes, expected);
        EXPECT_FALSE(this->subject.read(mailbox)) << "the take moves the file away";
        // The kept file has to go before the next round, because a take does not replace a batch
        // that is already kept.
        EXPECT_TRUE(this->sys().removeMailboxFile(kept));
        EXPECT_EQ(this->sys().tryTakeMailbox(mailbox, kept).status, MailboxStatus::Missing);
    }
}

// Where the first line ends is the caller's to say: the take hands the file over
// whole and keeps it aside, readable, until it is removed.
TYPED_TEST(ServiceContract, ATakeHandsTheWholeFileOverAndKeepsItUntilItIsRemoved) {
    const std::string mailbox = this->subject.path("tarvikmon.tmp");
    const std::string kept = this->subject.path("tarvikmon-batch.tmp");
    // The contents cover CRLF, a lone CR, a lone LF and an empty file, all to come back unchanged.
    // An empty mailbox is still Taken, with no bytes; Missing means there was no file to take.
    for (const std::string content : {"|A\r\n|B", "|A\r", "|A\n|B", ""}) {
        this->subject.write(mailbox, content);
        const platform::MailboxTake take = this->sys().tryTakeMailbox(mailbox, kept);
        EXPECT_EQ(take.status, MailboxStatus::Taken);
        EXPECT_EQ(take.bytes, content);
        EXPECT_TRUE(take.kept);
        EXPECT_FALSE(this->subject.read(mailbox));
        // With the empty content this also tells an empty kept file from an absent one, as an
        // empty optional never equals an empty string.
        EXPECT_EQ(this->sys().readMailboxFile(kept), content);
        EXPECT_TRUE(this->sys().removeMailboxFile(kept));
        EXPECT_FALSE(this->sys().readMailboxFile(kept));
        EXPECT_TRUE(this->sys().removeMailboxFile(kept)) << "nothing is left, as asked";
    }
}

TYPED_TEST(ServiceContract, ABatchKeptAlreadyIsNeverReplacedAndTheTakeRemovesTheMailboxInstead) {
    const std::string mailbox = this->subject.path("tarvikmon.tmp");
    const std::string kept = this->subject.path("tarvikmon-batch.tmp");
    this->subject.write(kept, "|earlier");
    this->subject.write(mailbox, "|A");
    const platform::MailboxTake take = this->sys().tryTakeMailbox(mailbox, kept);
    // The bytes are handed over even though no file could be kept. With kept false and the mailbox
    // gone, the caller holds the only copy of "|A".
    EXPECT_EQ(take.bytes, "|A");
    EXPECT_FALSE(take.kept);
    EXPECT_FALSE(this->subject.read(mailbox));
    EXPECT_EQ(this->subject.read(kept), "|earlier");
}

// The count of a kept batch's commands run: made when missing, appended to
// while open, kept when opened again.
TYPED_TEST(ServiceContract, AFileBesideTheMailboxIsOpenedOnceAndAppendedTo) {
    const std::string count = this->subject.path("tarvikmon-ran.tmp");
    // The second round opens the file left by the first, so "##" grows to "####". An open that
    // emptied the file would give "##" again.
    for (const char* expected : {"##", "####"}) {
        {
            // The inner block destroys the AppendFile, so the content is read back only after the
            // writer is gone.
            const std::unique_ptr<platform::AppendFile> file = this->sys().openMailboxFile(count);
            ASSERT_TRUE(file);
            EXPECT_TRUE(file->append("#"));
            EXPECT_TRUE(file->append("#"));
        }
        EXPECT_EQ(this->sys().readMailboxFile(count), expected);
    }
    EXPECT_TRUE(this->sys().removeMailboxFile(count));
    EXPECT_FALSE(this->subject.read(count));
}

TYPED_TEST(ServiceContract, WhileAPosterHoldsTheMailboxATakeWaitsAndAnotherPostFails) {
    const std::string mailbox = this->subject.path("tarvikmon.tmp");
    const std::string kept = this->subject.path("tarvikmon-batch.tmp");
    ASSERT_TRUE(this->sys().tryPostToMailbox(mailbox, "|A").posted);
    {
        const std::shared_ptr<void> poster = this->subject.holdAsPoster(mailbox);
        // Busy tells the caller that a later take may succeed, unlike Missing.
        EXPECT_EQ(this->sys().tryTakeMailbox(mailbox, kept).status, MailboxStatus::Busy);
        const platform::MailboxPost post = this->sys().tryPostToMailbox(mailbox, "|B");
        EXPECT_FALSE(post.posted) << "posters exclude each other";
        EXPECT_NE(post.failure.find(mailbox), std::string::npos) << post.failure;
    }
    EXPECT_EQ(this->subject.read(mailbox), "|A") << "the file stays";
    // Exactly "|A" shows that the failed post left nothing behind, neither in part nor queued for
    // later.
    EXPECT_EQ(this->sys().tryTakeMailbox(mailbox, kept).bytes, "|A");
}

TYPED_TEST(ServiceContract, WhileATakerHoldsTheMailboxAPostWritesNothing) {
    const std::string mailbox = this->subject.path("tarvikmon.tmp");
    ASSERT_TRUE(this->sys().tryPostToMailbox(mailbox, "|A").posted);
    {
        // The subject can still read the file during this hold, which lets the case look at it
        // before the taker lets go.
        const std::shared_ptr<void> taker = this->subject.holdAsTaker(mailbox);
        EXPECT_FALSE(this->sys().tryPostToMailbox(mailbox, "|B").posted);
        EXPECT_EQ(this->subject.read(mailbox), "|A") << "nothing written";
    }
    EXPECT_TRUE(this->sys().tryPostToMailbox(mailbox, "|B").posted);
    EXPECT_EQ(this->subject.read(mailbox), "|A|B");
}

TYPED_TEST(ServiceContract, AFolderInTheMailboxsPlaceIsNeitherWrittenNorTakenAndThePostSaysWhy) {
    const std::string mailbox = this->subject.path("tarvikmon.tmp");
    this->subject.makeFolder(mailbox);
    const platform::MailboxPost post = this->sys().tryPostToMailbox(mailbox, "|A");
    EXPECT_FALSE(post.posted);
    EXPECT_EQ(post.failure, mailbox + " is a folder");
    EXPECT_EQ(this->sys().tryTakeMailbox(mailbox, this->subject.path("tarvikmon-batch.tmp")).status,
              MailboxStatus::Missing)
        << "no reason to retry";
    EXPECT_FALSE(this->sys().readMailboxFile(mailbox));
}

// The log is written only where an ordinary file of its name is present: never
// created, and a file with the hidden or system attribute does not count.
TYPED_TEST(ServiceContract, TheLogIsWrittenOnlyToAnOrdinaryFileThatIsPresent) {
    const std::string log = this->subject.path("tarvikmon.log");
    EXPECT_FALSE(this->sys().isOrdinaryFile(log));
    EXPECT_FALSE(this->sys().appendToExistingFile(log, "line\r\n"));
    EXPECT_FALSE(this->subject.read(log)) << "never created";

    this->subject.write(log, "");
    EXPECT_TRUE(this->sys().isOrdinaryFile(log));
    EXPECT_TRUE(this->sys().appendToExistingFile(log, "one\r\n"));
    EXPECT_TRUE(this->sys().appendToExistingFile(log, "two\r\n"));
    EXPECT_EQ(this->subject.read(log), "one\r\ntwo\r\n");
    EXPECT_EQ(this->sys().readFile(log), "one\r\ntwo\r\n");
    // Two lines of five bytes each, "one\r\n" and "two\r\n", make 10: line ends are stored as
    // given.
    EXPECT_EQ(this->sys().fileSize(log), 10u);
    EXPECT_FALSE(this->sys().fileSize(this->subject.path("missing.log")));

    const std::string folder = this->subject.path("folder.log");
    this->subject.makeFolder(folder);
    EXPECT_FALSE(this->sys().isOrdinaryFile(folder));
    EXPECT_FALSE(this->sys().appendToExistingFile(folder, "line\r\n"));
    EXPECT_FALSE(this->sys().fileSize(folder));
    EXPECT_FALSE(this->sys().readFile(folder));
}

TYPED_TEST(ServiceContract, AFileIsReadWholeByteForByte) {
    const std::string file = this->subject.path("tarvikmon.txt");
    // The length 7 is spelled out because the literal holds a zero byte; without it the string
    // would end after "a\r\nb". The 200000 further bytes catch a reader that stops after one small
    // buffer.
    const std::string content = std::string("a\r\nb\0c\xff", 7) + std::string(200000, 'x');
    this->subject.write(file, content);
    EXPECT_TRUE(this->sys().isOrdinaryFile(file));
    EXPECT_EQ(this->sys().readFile(file), content);
    EXPECT_FALSE(this->sys().readFile(this->subject.path("missing.txt")));
}

TYPED_TEST(ServiceContract, ALogWithTheHiddenOrSystemAttributeDoesNotCount) {
    for (const FileAttribute attribute : {FileAttribute::Hidden, FileAttribute::System}) {
        const std::string log = this->subject.path(attribute == FileAttribute::Hidden ? "hidden.log" : "system.log");
        this->subject.write(log, "kept\r\n");
        // The skip leaves the whole case at the first attribute, not just this round.
        if (!this->subject.hide(log, attribute)) GTEST_SKIP() << "files have no such attribute here";
        EXPECT_FALSE(this->sys().isOrdinaryFile(log));
        this->sys().appendToExistingFile(log, "line\r\n");
        EXPECT_EQ(this->subject.read(log), "kept\r\n") << "nothing is written to it";
    }
}

TYPED_TEST(ServiceContract, ASettingComesBackWithItsTypeAndBytesAndOneNeverStoredReadsAsNothing) {
    const std::string key = this->subject.settingsKey();
    EXPECT_FALSE(this->sys().querySetting(key, "ShowCard")) << "no key yet";
    // Lengths are explicit because of the zero bytes. A stored zero and an empty binary value must
    // both read back as present, not as nothing.
    const std::vector<SettingValue> values = {{platform::kRegDword, std::string("\0\0\0\0", 4)},
                                              {platform::kRegDword, std::string("\5\0\0\0", 4)},
                                              {platform::kRegSz, std::string("0\0", 2)},
                                              {platform::kRegBinary, std::string("\1\2\377", 3)},
                                              {platform::kRegBinary, std::string()}};
    // All five values go under one name, so each store must replace the type as well as the bytes
    // of the one before.
    for (const SettingValue& value : values) {
        ASSERT_TRUE(this->sys().storeSetting(key, "ShowCard", value)) << "creates every missing key";
        const std::optional<SettingValue> read = this->sys().querySetting(key, "ShowCard");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->type, value.type);
        EXPECT_EQ(read->bytes, value.bytes);
    }
    // The value stored last is the empty one, so this checks that the name is found, not what it
    // holds.
    EXPECT_TRUE(this->sys().querySetting(key, "SHOWCARD")) << "names are case-insensitive";
    EXPECT_FALSE(this->sys().querySetting(key, "Other"));
    // A value belongs to its own key and is not found through a key below it.
    EXPECT_FALSE(this->sys().querySetting(key + "\\Below", "ShowCard"));
}

}  // namespace
}  // namespace assistant::testing
