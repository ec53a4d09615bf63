/*
 * Runs the command mailbox against fake services whose files, clock and busy periods the tests set
 * and read directly. A post adds a record to the mailbox file, and a take moves the records into a
 * second file, where they stay while the batch runs. A third file gets a note as each command
 * begins, and finishing the batch removes both. If a batch was never finished, takeLeftBatch works
 * out from the kept text and the notes where to go on.
 */
#include "services/mailbox.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

namespace assistant {
namespace {

class Mailbox : public ::testing::Test {
protected:
    static constexpr const char* kPath = "tarvikmon.tmp";
    // Takes and finishes in one go, so the place for a kept batch is free again for the next take.
    // Tests that look at the state in between call the two steps themselves.
    std::optional<std::string> takenText() {
        std::optional<TakenBatch> batch = takeMailboxBatch(program);
        if (!batch) return std::nullopt;
        finishBatch(program, *batch);
        return batch->text;
    }

    static constexpr const char* kKept = "tarvikmon-batch.tmp";
    // One line for each command begun: a "#", followed by the length of the log at that moment if
    // the log is on.
    static constexpr const char* kRan = "tarvikmon-ran.tmp";
    testing::FakeServices sys;
    // Members are made in the order they are declared, so sys has to stand above program, which is
    // built from it.
    const Program program{sys, takeProgramLocation(sys)};
};

TEST_F(Mailbox, PostsAreBarRecordsWithoutLineEndsInPostingOrder) {
    setNewCommand(program, "E01 G:\\");
    setNewCommand(program, "");
    // The bar comes before each record, so the last bar is the whole of the empty second post.
    EXPECT_EQ(sys.files[kPath], "|E01 G:\\|");
    EXPECT_EQ(takenText(), "|E01 G:\\|");
    EXPECT_FALSE(sys.files.count(kPath));
}

// No match text can hold a CR, and the take ends the batch at the first one.
TEST_F(Mailbox, ACarriageReturnIsPostedAsABlankSoThatTheBatchStaysWhole) {
    setNewCommand(program, "E01\rG:\\");
    setNewCommand(program, "A\r\nB");
    setNewCommand(program, "D01");
    // Only the CR is replaced. The line feed of the second post stays, which gives "A", a blank, a
    // line feed and "B".
    EXPECT_EQ(takenText(), "|E01 G:\\|A \nB|D01");
}

TEST_F(Mailbox, BothSidesLogTheirCommands) {
    sys.enableLog();
    setNewCommand(program, "E01");
    takeMailboxBatch(program);
    EXPECT_EQ(sys.logTexts(), (std::vector<std::string>{"setNewCommand ( E01 )", "getNewCommand ( |E01 )"}));
}

TEST_F(Mailbox, AnEmptyMailboxGivesNoBatchAtOnceAndLogsNothing) {
    sys.enableLog();
    EXPECT_EQ(takenText(), std::nullopt);
    // An empty mailbox is not a busy one: a single attempt settles it, without the waiting that a
    // held file causes.
    EXPECT_EQ(sys.takeAttempts, 1);
    EXPECT_TRUE(sys.logTexts().empty());
}

TEST_F(Mailbox, TheTakeGivesOnlyTheFirstLine) {
    sys.files[kPath] = "|E01\r\n|E02";
    EXPECT_EQ(takenText(), "|E01");
    // The record behind the line end is not kept for a later take; it goes with the file.
    EXPECT_FALSE(sys.files.count(kPath));
}

TEST_F(Mailbox, APostWaitsForTheHolderWithPausesInsteadOfSpinning) {
    sys.mailboxBusyAttempts = 10;
    const auto before = sys.fakeClock.monotonicMs();
    setNewCommand(program, "E01");
    EXPECT_EQ(sys.files[kPath], "|E01");
    // Ten attempts are refused and the eleventh writes. That the fake clock has moved on shows the
    // pauses between them.
    EXPECT_EQ(sys.postAttempts, 11);
    EXPECT_GT(sys.fakeClock.monotonicMs(), before);
}

TEST_F(Mailbox, APostGivesUpAfterTwoToThreeSecondsAndWritesNothing) {
    sys.enableLog();
    // More refusals than any wait here can use up, so the mailbox stays held for the whole test.
    sys.mailboxBusyAttempts = 1 << 30;
    const auto before = sys.fakeClock.monotonicMs();
    setNewCommand(program, "E01");
    const auto waited = sys.fakeClock.monotonicMs() - before;
    EXPECT_FALSE(sys.files.count(kPath));
    EXPECT_GE(waited, 2000);
    EXPECT_LE(waited, 4000);
    // The command is logged even though it never reached the file.
    EXPECT_EQ(sys.logTexts(), (std::vector<std::string>{"setNewCommand ( E01 )"}));
}

TEST_F(Mailbox, ATakeGivesUpOnAFileHeldTooLongAndLeavesIt) {
    sys.files[kPath] = "|E01";
    sys.mailboxBusyAttempts = 1 << 30;
    EXPECT_EQ(takenText(), std::nullopt);
    EXPECT_EQ(sys.files[kPath], "|E01");
}

TEST_F(Mailbox, AFailedDeleteMakesTheNextTakeSeeTheRecordsAgain) {
    sys.mailboxDeleteFails = true;
    setNewCommand(program, "E01");
    EXPECT_EQ(takenText(), "|E01");
    setNewCommand(program, "E02");
    // The first take could not remove the file, so the second post was added behind E01 and both
    // records come out.
    EXPECT_EQ(takenText(), "|E01|E02");
}

TEST_F(Mailbox, ATakenBatchStaysOnDiskWithACountOfItsCommandsRunUntilItIsFinished) {
    sys.files[kRan] = "#\n#\n";  // left by a batch whose count could not be removed
    setNewCommand(program, "E01");
    setNewCommand(program, "E02");
    std::optional<TakenBatch> batch = takeMailboxBatch(program);
    ASSERT_TRUE(batch && batch->kept);
    EXPECT_FALSE(sys.files.count(kPath));
    EXPECT_EQ(sys.files[kKept], "|E01|E02");
    // The take leaves an empty notes file in place of the two old notes, which would otherwise
    // count as commands of the new batch.
    EXPECT_EQ(sys.files[kRan], "") << "an earlier count does not pass for this batch's";
    noteCommandBegins(program, *batch);
    EXPECT_EQ(sys.files[kRan], "#\n") << "the log is off";
    sys.enableLog();
    // Five bytes of log, so the next note reads "#5".
    sys.files[sys.logPath()] = "12345";
    noteCommandBegins(program, *batch);
    EXPECT_EQ(sys.files[kRan], "#\n#5\n") << "where the command's log line begins at the earliest";
    finishBatch(program, *batch);
    EXPECT_FALSE(sys.files.count(kKept));
    EXPECT_FALSE(sys.files.count(kRan));
}

TEST_F(Mailbox, ABatchWhoseFileCannotBeRemovedKeepsItsCountAndRunsNothingMoreWhenTakenUp) {
    sys.files[kKept] = "|E01";
    sys.files[kRan] = "#\n";
    // With the batch file stuck on disk, finishing cannot clear it away, and only the notes can
    // show that it is done.
    sys.undeletable.insert(kKept);
    std::optional<TakenBatch> left = takeLeftBatch(program);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->text, "|E01") << "taken up at the command it had begun";
    finishBatch(program, *left);
    // Two notes now stand against a batch of one command, so the next look finds nothing left to
    // run and gives an empty text instead of E01 again.
    EXPECT_EQ(sys.files[kRan], "#\n#\n");
    left = takeLeftBatch(program);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->text, "");

    setNewCommand(program, "E02");
    std::optional<TakenBatch> batch = takeMailboxBatch(program);
    ASSERT_TRUE(batch);
    EXPECT_FALSE(batch->kept) << "the place is taken: run as it stands, counted nowhere";
    noteCommandBegins(program, *batch);
    EXPECT_EQ(sys.files[kRan], "#\n#\n");
    EXPECT_EQ(sys.files[kKept], "|E01");
}

TEST_F(Mailbox, ALeftBatchGoesOnAtTheLastCommandItsNotesSayHadBegun) {
    // Whole notes are counted, and the batch goes on at the command the last one stands for, not
    // after it. "#\n#120\n" over |E01|D01|CLR01 makes two, so |D01|CLR01 is left with 120 as the
    // log length. One note leaves the full text, as no notes do, and four for three commands leave
    // nothing. Text before the first bar or after the first CR is no part of the batch.
    const struct {
        const char* batch;
        std::optional<std::string> ran;
        const char* rest;
        std::optional<std::uint64_t> loggedAfter;
    } cases[] = {
        {"|E01|D01|CLR01", std::nullopt, "|E01|D01|CLR01", std::nullopt},
        {"|E01|D01|CLR01", "#0\n", "|E01|D01|CLR01", 0},
        {"|E01|D01|CLR01", "#\n#120\n", "|D01|CLR01", 120},
        {"|E01|D01|CLR01", "#\n#\n#\n", "|CLR01", std::nullopt},
        {"|E01|D01|CLR01", "#\n#\n#\n#\n", "", std::nullopt},
        {"|E01|D01|CLR01", "#\n#\n#\n#\n#\n#\n#\n", "", std::nullopt},
        {"|E01|D01|CLR01", "#7\n#12", "|E01|D01|CLR01", 7},  // a note cut short was not made
        {"|E01|D01|CLR01", "#7\n#1#9\n", "|D01|CLR01", 9},  // nor one that the next was written onto
        {"never run|E01\r\n|not taken", "", "|E01", std::nullopt},
        {"|E01||", "#\n#\n", "||", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.batch + std::string(" ") + c.ran.value_or("no notes"));
        sys.files[kKept] = c.batch;
        if (c.ran) sys.files[kRan] = *c.ran;
        std::optional<TakenBatch> left = takeLeftBatch(program);
        ASSERT_TRUE(left);
        EXPECT_EQ(left->text, c.rest);
        EXPECT_TRUE(left->kept);
        // The first command left has begun if there is at least one whole note and something is
        // left to run. Without a line feed rfind gives npos, and npos + 1 wraps to 0, so a note
        // cut short counts as none.
        EXPECT_EQ(left->firstBegun, c.ran && !std::string(c.ran->substr(0, c.ran->rfind('\n') + 1)).empty() &&
                                        *c.rest != '\0');
        EXPECT_EQ(left->firstLoggedAfter, c.loggedAfter);
        finishBatch(program, *left);
        EXPECT_FALSE(sys.files.count(kKept));
        // Both files must be gone before the next row, since a row without notes does not touch
        // the notes file.
        EXPECT_FALSE(sys.files.count(kRan));
    }
    sys.files[kRan] = "#\n#\n";
    EXPECT_EQ(takeLeftBatch(program), std::nullopt);
    EXPECT_FALSE(sys.files.count(kRan)) << "a count without its batch counts nothing";
}

}  // namespace
}  // namespace assistant
