/*
 * Runs the life of the resident instance against fake services: a start that hands its command
 * over or becomes resident itself, the timer that takes posted commands in batches, the end after
 * idle time, and the recovery after a kill. Commands travel through the mailbox file, each behind
 * a bar, and the marker "tarvikmon" stands for the instance name. The log shows what ran and in
 * which order. start and runFor give std::nullopt while the instance lives on and its exit code
 * once it has ended, and the tests move the time themselves.
 */
#include "commands/frm_timer.h"
#include "platform/user_input.h"
#include "services/mailbox.h"
#include "support/resident_fixture.h"
#include "windows/frm_error.h"
#include "windows/frm_main.h"
#include "windows/frm_test.h"

namespace assistant {
namespace {

using testing::ends;

class ResidentLife : public testing::ResidentFixture {
protected:
    void SetUp() override {
        testing::ContentSpec spec;
        // The tests count on these codes: E01 shows the window in slot 1, CLR01 unloads it and D01
        // shows the one in slot 3. Texts such as "nothing" and "quiet" match none of them, so they
        // run and are logged without showing a pop-up.
        spec.conditions = {{"e", 1, "E01", "e01.htm", "Paper out", "Load paper.\r\n"},
                           {"e-", 0, "CLR01", "", "", ""},
                           {"d", 0, "D01", "", "Disconnected", ""}};
        writeContent(spec);
        sys.enableLog();
    }
    // The slot must be filled already, which holds as soon as a start has become resident, even
    // before its condition has come up.
    bool shown(int slot) { return state.errorWindows[slot]->window().isVisible(); }
    // A user's event that the first command of the start-up run lets through.
    void duringFirstCommand(std::function<void()> event) {
        // The loader runs when the start asks for its window platform. Posting the event right
        // there queues it before a command has run, so it is delivered at the first point where
        // the program lets events through. The event is captured by value because the loader is
        // called after this method has returned.
        loader = [this, event]() -> platform::WindowPlatform& {
            ui = std::make_unique<platform::headless::HeadlessWindowPlatform>(sys.fakeClock, nullptr);
            ui->post(event);
            return *ui;
        };
    }
    // Reads the commands back from the log. The prefix is 14 spaces and "( ", 16 characters, and
    // the line ends in " )", so 18 characters are not part of the command: a line of 21 characters
    // yields the 3 of E01, and one of 18 yields the empty command.
    std::vector<std::string> commandsRun() const {
        std::vector<std::string> run;
        for (const std::string& text : sys.logTexts())
            if (text.starts_with("              ( ")) run.push_back(text.substr(16, text.size() - 18));
        return run;
    }
    long timesLogged(const std::string& text) const {
        const std::vector<std::string> texts = sys.logTexts();
        return std::count(texts.begin(), texts.end(), text);
    }
    // The resident started by the next printer event, with an empty command line, that stays resident.
    void startNextResident(Resident& next) {
        // The next resident shares sys with the one before it, so files, markers and log carry
        // over while its windows start anew. That is what lets a test see which work was left
        // behind.
        sys.commandLineText = "";
        EXPECT_EQ(ends([&] {
                      startAssistant(next, [&]() -> platform::WindowPlatform& {
                          // A platform of its own, since ui still belongs to the first resident,
                          // whose state the fixture keeps.
                          nextUi = std::make_unique<platform::headless::HeadlessWindowPlatform>(sys.fakeClock, nullptr);
                          return *nextUi;
                      });
                  }),
                  std::nullopt);
    }
    std::unique_ptr<platform::headless::HeadlessWindowPlatform> nextUi;
    // Looks for the expected lines as a subsequence: other lines may stand between them, but each
    // expected entry uses up one log line, so a text listed twice must have been logged twice.
    bool loggedInOrder(const std::vector<std::string>& expected) {
        const std::vector<std::string> texts = sys.logTexts();
        std::size_t at = 0;
        for (const std::string& text : texts)
            if (at < expected.size() && text == expected[at]) ++at;
        return at == expected.size();
    }
};

TEST_F(ResidentLife, ALaterStartHandsItsTrimmedCommandOverAndEnds) {
    // A marker that exists before the start makes it a later start. Outer spaces are cut from its
    // command and the inner one stays, so the mailbox gets "|E01 G:\".
    sys.markers.insert("tarvikmon");
    EXPECT_EQ(start("  E01 G:\\  "), 0);
    EXPECT_EQ(sys.files[kMailboxPath], "|E01 G:\\");
    EXPECT_EQ(ui, nullptr) << "a later start loads no window platform";
    EXPECT_EQ(sys.logTexts(), (std::vector<std::string>{"setNewCommand ( E01 G:\\ )"}));
    EXPECT_TRUE(sys.reported.empty());
}

// The software that started it must not take a lost command for a handed one.
TEST_F(ResidentLife, ALaterStartWhosePostGivesUpEndsWithAFailureAndOneLineSayingWhy) {
    // There are two ways to become a later start: the name is found at once, or it looks free and
    // creating it fails. Both must report a lost command alike.
    for (const bool raceLost : {false, true}) {
        SCOPED_TRACE(raceLost);
        sys.reported.clear();
        sys.markers.clear();
        if (!raceLost) sys.markers.insert("tarvikmon");
        sys.markerTakenOnCreate = raceLost;
        // Far more busy attempts than the post makes, so it gives up instead of getting through.
        sys.mailboxBusyAttempts = 1 << 30;
        EXPECT_EQ(start("E01"), 1);
        EXPECT_EQ(sys.reported, (std::vector<std::string>{
                                    "tarvikmon: the command was not handed over: tarvikmon.tmp is in use by another process"}));
    }
}

TEST_F(ResidentLife, AStartThatLosesTheRaceForTheNameActsAsALaterStart) {
    // No name is found at first, but another start has it by the time this one creates its own.
    // The command has been posted by then, and the single log line below shows that it is not
    // posted a second time.
    sys.markerTakenOnCreate = true;
    EXPECT_EQ(start("E01"), 0);
    EXPECT_EQ(sys.files[kMailboxPath], "|E01");
    EXPECT_EQ(sys.logTexts(), (std::vector<std::string>{"setNewCommand ( E01 )"}));
}

TEST_F(ResidentLife, TheFirstStartBecomesResidentAndCarriesItsOwnCommandOut) {
    EXPECT_EQ(start("E01"), std::nullopt);
    EXPECT_TRUE(sys.markers.count("tarvikmon"));
    EXPECT_TRUE(shown(1));
    // The resident's own command takes the same way as a handed one: it is posted, taken from the
    // mailbox with its bar, and then run.
    EXPECT_EQ(sys.logTexts(), (std::vector<std::string>{"setNewCommand ( E01 )", std::string(45, '='),
                                                        "Start Assistant", "getNewCommand ( |E01 )",
                                                        "              ( E01 )"}));
}

// A start that comes the moment the name is taken posts after the resident's own command.
TEST_F(ResidentLife, TheStartThatBecomesResidentPostsItsCommandBeforeItCanBeFound) {
    // Posts at the very moment the marker appears. The mailbox then holds "|E01|CLR01" and the
    // clear closes the pop-up; in the other order the clear would find nothing and the pop-up
    // would stay.
    sys.onMarkerCreated = [this] { setNewCommand(state, "CLR01"); };
    ASSERT_EQ(start("E01"), std::nullopt);
    EXPECT_EQ(commandsRun(), (std::vector<std::string>{"E01", "CLR01"}));
    EXPECT_FALSE(state.errorWindows[1]->window().isLoaded()) << "the clear came after the condition";
}

// A failed start must leave no command behind: the software that started it tries again.
TEST_F(ResidentLife, ABadContentFileFailsTheStartBeforeItPostsOrTakesTheName) {
    // The content has to be read before the post and before the marker is created, or the checks
    // below would find one of them left behind.
    sys.files[kContentPath] = "too short\r\n";
    EXPECT_EQ(start("E01"), 1);
    EXPECT_TRUE(sys.logTexts().empty());
    EXPECT_FALSE(sys.files.count(kMailboxPath)) << "the command of a failed start is not handed over";
    EXPECT_TRUE(sys.markers.empty());
}

TEST_F(ResidentLife, TheTimerTakesPostsEvery300Milliseconds) {
    ASSERT_EQ(start("nothing"), std::nullopt);
    setNewCommand(state, "E01");
    // 299 and 1 add up to one full interval: the command still waits after the first call, and the
    // tick in the second one takes it.
    EXPECT_EQ(runFor(299), std::nullopt);
    EXPECT_FALSE(shown(1));
    EXPECT_EQ(runFor(1), std::nullopt);
    EXPECT_TRUE(shown(1));
}

TEST_F(ResidentLife, ATickDuringABatchLeavesWhatWasPostedSinceToTheNextRun) {
    // Waits in the mailbox before the start posts CLR01, so the first batch is "|E01|CLR01" and
    // E01 is the command that the event interrupts.
    sys.files[kMailboxPath] = "|E01";
    // Time passes and a later start posts while the first command runs.
    duringFirstCommand([this] {
        // 400 ms is more than one interval, so a tick falls due inside the batch. Were it to take
        // the mailbox then, D01 would run among the commands of the batch in hand.
        sys.fakeClock.advanceMs(400);
        setNewCommand(state, "D01");
    });
    ASSERT_EQ(start("CLR01"), std::nullopt);
    EXPECT_EQ(commandsRun(), (std::vector<std::string>{"E01", "CLR01"}));
    EXPECT_EQ(runFor(300), std::nullopt);
    EXPECT_EQ(commandsRun(), (std::vector<std::string>{"E01", "CLR01", "D01"}));
    EXPECT_TRUE(loggedInOrder({"getNewCommand ( |E01|CLR01 )", "getNewCommand ( |D01 )"}));
    EXPECT_FALSE(state.errorWindows[1]->window().isLoaded());
    EXPECT_TRUE(shown(3));
}

// More than 5 idle seconds pass inside a batch, and then a tick comes or the
// user closes a window; the run's own check at its end decides.
class IdleDuringABatch : public ResidentLife, public ::testing::WithParamInterface<bool> {};

TEST_P(IdleDuringABatch, BeginsNoEndBeforeTheBatchHasRun) {
    const bool windowClosed = GetParam();
    sys.files[kMailboxPath] = "|nothing|nothing";
    duringFirstCommand([this, windowClosed] {
        // 6000 ms is past the idle limit, so a check acted on now would end the program with two
        // of the three commands still to run.
        sys.fakeClock.advanceMs(6000);
        if (!windowClosed) return;
        // This window is opened just to be closed, because closing a window is the second
        // occasion, besides the tick, on which the program may decide to end.
        state.frmTest = std::make_unique<FrmTest>(state);
        state.frmTest->show();
        platform::input::closeRequest(state.frmTest->window());
    });
    ASSERT_EQ(start(""), std::nullopt);
    // The empty command of the start itself runs last and shows the front panel, which then keeps
    // the instance alive until it is closed.
    EXPECT_EQ(commandsRun(), (std::vector<std::string>{"nothing", "nothing", ""}));
    EXPECT_TRUE(state.frmMain->window().isVisible());
    EXPECT_EQ(ends([&] { platform::input::closeRequest(state.frmMain->window()); }), std::nullopt);
    EXPECT_EQ(runFor(300), 0) << "idle once the batch has run";
}

INSTANTIATE_TEST_SUITE_P(TickOrClosedWindow, IdleDuringABatch, ::testing::Bool());

// Killed in the middle of a batch, the resident leaves the rest on disk; the
// next one runs it before anything posted since, and nothing twice.
TEST_F(ResidentLife, AResidentKilledInTheMiddleOfABatchLeavesTheRestToTheNextOne) {
    sys.files[kMailboxPath] = "|E01|D01";
    // The exception stands for a kill: it leaves start at once, without the shutdown, and start
    // gives its code back. 128 + 9 is the usual exit status of a process ended by signal 9.
    duringFirstCommand([] { throw platform::ProcessEnded{128 + 9}; });
    ASSERT_EQ(start("CLR01"), 128 + 9);
    sys.markers.clear();  // the system lets the marker of a killed process go
    // Posted after the kill, so it must run behind D01 and CLR01, which are left over from the
    // batch. Its pop-up is visible at the end precisely because CLR01 came before it.
    setNewCommand(state, "E01");

    Resident next{sys};
    startNextResident(next);
    EXPECT_EQ(commandsRun(), (std::vector<std::string>{"E01", "D01", "CLR01", "E01", ""}));
    EXPECT_TRUE(next.errorWindows[1]->window().isVisible());
    EXPECT_TRUE(next.errorWindows[3]->window().isVisible());
    // What carried the batch over the kill has to be gone once the batch is through, so that a
    // further start finds nothing to repeat.
    EXPECT_FALSE(sys.files.count("tarvikmon-batch.tmp"));
    EXPECT_FALSE(sys.files.count("tarvikmon-ran.tmp"));
}

// Killed between a command's note and its log line, or between its line and its
// act: the next resident acts on it, and the log shows it once either way.
class KilledAt : public ResidentLife, public ::testing::WithParamInterface<const char*> {};

TEST_P(KilledAt, TheNextResidentLogsTheCommandInHandOnceAndActsOnIt) {
    const std::string killedAfter = GetParam();
    sys.files[kMailboxPath] = "|E01|D01";
    int notes = 0;
    sys.onAppended = [&](const std::string& path, std::string_view bytes) {
        // The path is compared first, so just the notes are counted. The batch is E01, D01, CLR01
        // with one note for each command, which makes the second note that of D01.
        const bool note = path == "tarvikmon-ran.tmp" && ++notes == 2;
        // The line that logs the whole batch has D01 between bars, so "( D01 )" is found in the
        // line of the command itself and not in that one.
        const bool line = path == sys.logPath() && bytes.find("( D01 )") != std::string_view::npos;
        if ((killedAfter == "note" && note) || (killedAfter == "line" && line)) {
            sys.onAppended = nullptr;
            throw platform::ProcessEnded{128 + 9};
        }
    };
    ASSERT_EQ(start("CLR01"), 128 + 9);
    sys.markers.clear();

    Resident next{sys};
    startNextResident(next);
    // D01 stands here once in both cases: killed after the note, the first resident has not logged
    // it and the next one does; killed after the line, the next one acts on it without logging it
    // again.
    EXPECT_EQ(commandsRun(), (std::vector<std::string>{"E01", "D01", "CLR01", ""}));
    EXPECT_TRUE(next.errorWindows[3]->window().isVisible()) << "D01 acted on";
    EXPECT_FALSE(next.errorWindows[1]->window().isVisible()) << "E01 not again, CLR01 after it";
}

INSTANTIATE_TEST_SUITE_P(CommandInHand, KilledAt, ::testing::Values("note", "line"),
                         [](const auto& info) { return std::string(info.param) == "note" ? "ItsNote" : "ItsLine"; });

TEST_F(ResidentLife, AnInstanceThatShowsNothingEndsOnceMoreThanFiveSecondsHavePassed) {
    ASSERT_EQ(start("nothing"), std::nullopt);
    // The limit goes by whole seconds: the ticks at 5100, 5400 and 5700 ms leave the instance
    // alive, and the one at 6000 ms is the first to find more than five gone.
    EXPECT_EQ(runFor(5900), std::nullopt);
    EXPECT_EQ(runFor(400), 0);
    EXPECT_TRUE(loggedInOrder({"End Assistant", std::string(47, '-')}));
    EXPECT_EQ(sys.helpClosedAll, 1);
    EXPECT_TRUE(sys.markers.empty()) << "the instance name is given up";
}

// The shutdown's tail: a start that found the name just before it went posts
// after the last take. Of the ending resident and that start, whichever gets the
// name runs what waits; the other ends.
TEST_F(ResidentLife, AnEndingResidentThatFindsACommandWaitingTakesItsNameBackAndRunsIt) {
    ASSERT_EQ(start("nothing"), std::nullopt);
    // Runs between giving up the name and the last look into the mailbox. That order matters: with
    // the look first, a command posted here would wait with no resident to run it.
    sys.onNameGivenUp = [this] { setNewCommand(state, "quiet"); };
    EXPECT_EQ(runFor(6000), std::nullopt);
    EXPECT_TRUE(sys.markers.count("tarvikmon"));
    EXPECT_EQ(runFor(300), std::nullopt);
    EXPECT_EQ(commandsRun(), (std::vector<std::string>{"nothing", "quiet"}));
    EXPECT_EQ(timesLogged("End Assistant"), 0);
    // The count begins again when the name is taken back: 300 + 5400 ms make 5700, still alive,
    // and the next 300 ms complete the six seconds.
    EXPECT_EQ(runFor(5400), std::nullopt) << "idle time counts afresh";
    EXPECT_EQ(runFor(300), 0);
    EXPECT_EQ(timesLogged("End Assistant"), 1);
    EXPECT_TRUE(sys.markers.empty());
}

TEST_F(ResidentLife, AnEndingResidentWhoseNameAnotherStartTookMeanwhileLeavesWhatWaitsToIt) {
    ASSERT_EQ(start("nothing"), std::nullopt);
    // Here the name is taken again before the ending resident can have it back. It must then end
    // with the mailbox untouched, because the new owner of the name will take "|E01".
    sys.onNameGivenUp = [this] {
        setNewCommand(state, "E01");
        sys.markers.insert("tarvikmon");
    };
    EXPECT_EQ(runFor(6000), 0);
    EXPECT_EQ(sys.files[kMailboxPath], "|E01");
    EXPECT_EQ(commandsRun(), (std::vector<std::string>{"nothing"}));
}

TEST_F(ResidentLife, ALaterStartThatFindsTheNameGoneAfterItsPostBecomesResidentAndRunsWhatWaitsOnce) {
    sys.files[kMailboxPath] = "|D01";  // another start's, posted into the same end
    sys.markers.insert("tarvikmon");
    // The marker goes as soon as the post is written, so the start has to look for the name once
    // more after posting. Finding it gone, it becomes resident and takes both commands without
    // posting its own again.
    sys.onPosted = [this] { sys.markers.clear(); };
    EXPECT_EQ(start("E01"), std::nullopt);
    EXPECT_TRUE(sys.markers.count("tarvikmon"));
    EXPECT_EQ(commandsRun(), (std::vector<std::string>{"D01", "E01"}));
    EXPECT_TRUE(loggedInOrder({"setNewCommand ( E01 )", "Start Assistant", "getNewCommand ( |D01|E01 )"}));
    EXPECT_EQ(timesLogged("setNewCommand ( E01 )"), 1);
}

// Handed on by the hand-over program, which posted and found the name gone.
struct PostedAlreadyCase {
    const char* what;
    bool resident, goodContent;
    // std::nullopt when the start stays resident.
    std::optional<int> exit;
    // Empty when no command runs; the post must then still wait in the mailbox.
    std::vector<std::string> run;
};

class PostedAlready : public ResidentLife, public ::testing::WithParamInterface<PostedAlreadyCase> {};

TEST_P(PostedAlready, TheStartPostsNothingMore) {
    const PostedAlreadyCase& c = GetParam();
    if (!c.goodContent) sys.files[kContentPath] = "too short\r\n";
    if (c.resident) sys.markers.insert("tarvikmon");
    sys.files[kMailboxPath] = "|E01";
    sys.postedAlready = true;
    // With a bad content file this start ends with 0, where one that has yet to post ends with 1:
    // the command already lies in the mailbox, and a failure would make the caller send it again.
    EXPECT_EQ(start("E01"), c.exit);
    EXPECT_EQ(commandsRun(), c.run);
    EXPECT_EQ(sys.files.count(kMailboxPath), c.run.empty() ? 1u : 0u);
    EXPECT_EQ(timesLogged("setNewCommand ( E01 )"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, PostedAlready,
    ::testing::Values(PostedAlreadyCase{"AResidentAgain", true, true, 0, {}},
                      PostedAlreadyCase{"NoResident", false, true, std::nullopt, {"E01"}},
                      // Handed over all the same: the next resident runs it.
                      PostedAlreadyCase{"ABadContentFile", false, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ResidentLife, AVisiblePopUpKeepsTheInstanceAliveAndCountsAsActivity) {
    ASSERT_EQ(start("E01"), std::nullopt);
    // A minute with the pop-up visible uses up none of the idle time: after CLR01 another 5000 ms
    // pass without an end, which comes within the 1500 ms that follow.
    EXPECT_EQ(runFor(60000), std::nullopt);
    setNewCommand(state, "CLR01");
    EXPECT_EQ(runFor(5000), std::nullopt);
    EXPECT_EQ(runFor(1500), 0);
}

TEST_F(ResidentLife, TimeWithOnlyTheFrontPanelShownIsIdleTime) {
    // The empty command shows the front panel. It holds the end off while visible but does not
    // restart the idle time, so the first tick after its closing ends the instance.
    ASSERT_EQ(start(""), std::nullopt);
    EXPECT_EQ(runFor(60000), std::nullopt);
    EXPECT_EQ(ends([&] { platform::input::closeRequest(state.frmMain->window()); }), std::nullopt)
        << "the window still counts as visible while its own unload runs";
    EXPECT_EQ(runFor(300), 0);
}

TEST_F(ResidentLife, AClockSetBackCountsAsIdleTimeToo) {
    ASSERT_EQ(start("nothing"), std::nullopt);
    // The time since the last activity comes out at about minus ten seconds. The first tick ends
    // the instance all the same, instead of waiting for the clock to catch up.
    sys.fakeClock.shiftLocalSeconds(-10);
    EXPECT_EQ(runFor(300), 0);
}

TEST_F(ResidentLife, TheShutdownUnloadsEveryWindowAndGivesTheNameUpFirst) {
    ASSERT_EQ(start("D01"), std::nullopt);
    setNewCommand(state, "E01");
    ASSERT_EQ(runFor(300), std::nullopt);
    // Hidden pop-ups no longer hold the end off, and no clear code has unloaded them, so the loop
    // below tests what the shutdown itself does.
    state.errorWindows[1]->window().hide();
    state.errorWindows[3]->window().hide();
    EXPECT_EQ(runFor(6000), 0);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(state.errorWindows[slot]->window().isLoaded());
    EXPECT_FALSE(state.frmTimer->window().isLoaded());
}

}  // namespace
}  // namespace assistant
