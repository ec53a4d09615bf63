#include "services/mailbox.h"
#include "base/resident_state.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

namespace assistant {
namespace {

class Mailbox : public ::testing::Test {
protected:
    static constexpr const char* kPath = "tarvikmon.tmp";
    testing::FakeServices sys;
    ResidentState state{sys};
};

TEST_F(Mailbox, PostsAreBarRecordsWithoutLineEndsInPostingOrder) {
    setNewCommand(state, "E01 G:\\");
    setNewCommand(state, "");
    EXPECT_EQ(sys.files[kPath], "|E01 G:\\|");
    EXPECT_EQ(takeMailboxBatch(state), "|E01 G:\\|");
    EXPECT_FALSE(sys.files.count(kPath));
}

// No match text can hold a CR, and the take ends the batch at the first one.
TEST_F(Mailbox, ACarriageReturnIsPostedAsABlankSoThatTheBatchStaysWhole) {
    setNewCommand(state, "E01\rG:\\");
    setNewCommand(state, "A\r\nB");
    setNewCommand(state, "D01");
    EXPECT_EQ(takeMailboxBatch(state), "|E01 G:\\|A \nB|D01");
}

TEST_F(Mailbox, BothSidesLogTheirCommands) {
    sys.enableLog();
    setNewCommand(state, "E01");
    takeMailboxBatch(state);
    EXPECT_EQ(sys.logTexts(), (std::vector<std::string>{"setNewCommand ( E01 )", "getNewCommand ( |E01 )"}));
}

TEST_F(Mailbox, AnEmptyMailboxGivesNoBatchAtOnceAndLogsNothing) {
    sys.enableLog();
    EXPECT_EQ(takeMailboxBatch(state), std::nullopt);
    EXPECT_EQ(sys.takeAttempts, 1);
    EXPECT_TRUE(sys.logTexts().empty());
}

TEST_F(Mailbox, TheTakeGivesOnlyTheFirstLine) {
    sys.files[kPath] = "|E01\r\n|E02";
    EXPECT_EQ(takeMailboxBatch(state), "|E01");
    EXPECT_FALSE(sys.files.count(kPath));
}

TEST_F(Mailbox, APostWaitsForTheHolderWithPausesInsteadOfSpinning) {
    sys.mailboxBusyAttempts = 10;
    const auto before = sys.fakeClock.monotonicMs();
    setNewCommand(state, "E01");
    EXPECT_EQ(sys.files[kPath], "|E01");
    EXPECT_EQ(sys.postAttempts, 11);
    EXPECT_GT(sys.fakeClock.monotonicMs(), before);
}

TEST_F(Mailbox, APostGivesUpAfterTwoToThreeSecondsAndWritesNothing) {
    sys.enableLog();
    sys.mailboxBusyAttempts = 1 << 30;
    const auto before = sys.fakeClock.monotonicMs();
    setNewCommand(state, "E01");
    const auto waited = sys.fakeClock.monotonicMs() - before;
    EXPECT_FALSE(sys.files.count(kPath));
    EXPECT_GE(waited, 2000);
    EXPECT_LE(waited, 4000);
    EXPECT_EQ(sys.logTexts(), (std::vector<std::string>{"setNewCommand ( E01 )"}));
}

TEST_F(Mailbox, ATakeGivesUpOnAFileHeldTooLongAndLeavesIt) {
    sys.files[kPath] = "|E01";
    sys.mailboxBusyAttempts = 1 << 30;
    EXPECT_EQ(takeMailboxBatch(state), std::nullopt);
    EXPECT_EQ(sys.files[kPath], "|E01");
}

TEST_F(Mailbox, AFailedDeleteMakesTheNextTakeSeeTheRecordsAgain) {
    sys.mailboxDeleteFails = true;
    setNewCommand(state, "E01");
    EXPECT_EQ(takeMailboxBatch(state), "|E01");
    setNewCommand(state, "E02");
    EXPECT_EQ(takeMailboxBatch(state), "|E01|E02");
}

}  // namespace
}  // namespace assistant
