// The session's rules against a print server in memory: subscribing, following
// events, making the subscription anew, renewing it, and waiting for a server
// that is away.
#include "bridge/bridge_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


namespace assistant::bridge {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives BridgeSession one step at a time against fakes, so that a test decides what the print
// server holds, whether it answers, what time it is and whether a command can be started. A test
// changes the fake server's printers, posts an event, calls step(), and then reads the commands
// from StartRecorder and the lines from the log. The fake server numbers events per subscription,
// which lets tests make gaps, and counts calls, which tells a look at one printer from a listing
// of all. Nothing waits: step() returns the delay, and time moves only where a test moves the
// clock.
class FakePrintServer : public PrintServer {
public:
    int subscribe(int leaseSeconds) override {
        // Comes first in each server call: when the server is away it throws before any count or
        // list changes, so failed calls leave no trace in them.
        answer();
        lease = leaseSeconds;
        subscriptions[++lastId] = {};
        // One below the first number, because post() increments before it uses the value: with
        // firstSequence 1 this stores 0 and the first event gets 1.
        sequences[lastId] = firstSequence - 1;
        ++subscribed;
        return lastId;
    }
    bool renew(int subscription, int) override {
        answer();
        ++renewed;
        // A renewal that is refused has been counted too, so a test sees the attempt in renewed
        // and the refusal in a further subscribe().
        return subscriptions.contains(subscription);
    }
    void cancel(int subscription) override {
        answer();
        cancelled.push_back(subscription);
        subscriptions.erase(subscription);
    }
    Notifications notifications(int subscription, int first) override {
        answer();
        const auto found = subscriptions.find(subscription);
        // An unknown subscription is an answer, not an exception: false tells the session that it
        // must subscribe again.
        if (found == subscriptions.end()) return {false, {}};
        Notifications result;
        for (const PrinterEvent& event : found->second) {
            // Fetching removes nothing, so an event comes back on the next poll unless the caller
            // asks from a higher number.
            if (event.sequence >= first) result.events.push_back(event);
        }
        return result;
    }
    std::optional<std::vector<std::string>> printerReasons(const std::string& printer) override {
        answer();
        ++looks[printer];
        const auto found = printers.find(printer);
        if (found == printers.end()) return std::nullopt;
        return found->second;
    }
    std::map<std::string, std::vector<std::string>> allPrinters() override {
        answer();
        ++listed;
        return printers;
    }

    // An event for every subscription, numbered as the server numbers them.
    void post(EventKind kind, const std::string& printer = "") {
        for (auto& [id, events] : subscriptions) events.push_back({kind, ++sequences[id], printer});
    }
    // The server keeps only so many events.
    void dropEvents() {
        // The numbers in sequences stay, so the next event posted leaves a gap: after 1 is
        // dropped, the next is 2, and a caller waiting for 1 can see that it missed something.
        for (auto& entry : subscriptions) entry.second.clear();
    }

    bool available = true;
    std::map<std::string, std::vector<std::string>> printers;
    std::map<int, std::vector<PrinterEvent>> subscriptions;
    std::map<int, int> sequences;
    std::map<std::string, int> looks;
    std::vector<int> cancelled;
    int lastId = 40, subscribed = 0, renewed = 0, listed = 0, lease = 0;
    int firstSequence = 1;  // of each new subscription's events

private:
    void answer() const {
        if (!available) throw ServerUnavailable("/run/cups/cups.sock: Connection refused");
    }
};

// Takes the commands meant for the assistant. A start that fails adds to attempts but not to
// started, so tests can count tries apart from commands taken.
class StartRecorder : public CommandStarter {
public:
    std::optional<std::string> start(const std::string& command) override {
        ++attempts;
        if (failure) return failure;
        started.push_back(command);
        return std::nullopt;
    }
    std::vector<std::string> takeStarted() { return std::exchange(started, {}); }
    std::vector<std::string> started;
    std::optional<std::string> failure;  // every start fails so while set
    int attempts = 0;
};

// Steps made without touching ms in between happen at the same instant, so a test can place a
// renewal or a retry to the millisecond.
class TestClock : public MonotonicClock {
public:
    std::int64_t nowMs() override { return ms; }
    std::int64_t ms = 1000;
};

// Members are built in the order they are declared: the server, starts, clock and log must stay
// above session, which is given them, and so they also outlive it.
class Session : public ::testing::Test {
protected:
    // Runs after session is built but before its first step. Of Office's two reasons only the jam
    // is to be announced, and Lab's "none" means that it has no reason.
    Session() { server.printers = {{"Office", {"media-jam-report", "cups-waiting-for-job-completed"}}, {"Lab", {"none"}}}; }

    FakePrintServer server;
    StartRecorder starts;
    TestClock clock;
    std::vector<std::string> log;
    BridgeSession session{server, starts, clock, [this](const std::string& line) { log.push_back(line); },
                          SessionTimes{.pollMs = 250, .leaseSeconds = 10, .firstRetryMs = 250, .longestRetryMs = 2000}};
};

TEST_F(Session, SubscribesThenAnnouncesTheReasonsThatAreAlreadyThere) {
    EXPECT_EQ(session.step(), 250);
    EXPECT_EQ(server.subscribed, 1);
    EXPECT_EQ(server.lease, 10);
    EXPECT_THAT(starts.takeStarted(), ElementsAre("+media-jam Office"));
    EXPECT_EQ(session.step(), 250);
    EXPECT_THAT(starts.started, IsEmpty());
    EXPECT_EQ(server.subscribed, 1);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(Session, LooksOncePerBatchAtEachPrinterItsEventsName) {
    session.step();
    starts.takeStarted();
    // The severity is dropped, so media-jam-warning is the same reason as the media-jam-report
    // told before; paused alone is new.
    server.printers["Office"] = {"media-jam-warning", "paused"};
    for (int i = 0; i < 5; ++i) server.post(EventKind::printerStateChanged, "Office");
    server.post(EventKind::printerStateChanged, "Lab");
    session.step();
    EXPECT_THAT(starts.takeStarted(), ElementsAre("+paused Office"));
    EXPECT_EQ(server.looks["Office"], 1);
    EXPECT_EQ(server.looks["Lab"], 1);
    // The same events are not fetched twice, and a change that went back within one poll is no change.
    server.printers["Lab"] = {"none"};
    server.post(EventKind::printerStateChanged, "Lab");
    session.step();
    EXPECT_THAT(starts.started, IsEmpty());
    EXPECT_EQ(server.looks["Office"], 1);
    EXPECT_EQ(server.looks["Lab"], 2);
}

TEST_F(Session, APrinterAddedIsAnnouncedAndADeletedOneClearsWhatItHad) {
    session.step();
    starts.takeStarted();
    server.printers["Annex"] = {"paused", "toner-low-warning"};
    server.post(EventKind::printerAdded, "Annex");
    session.step();
    EXPECT_THAT(starts.takeStarted(), ElementsAre("+paused Annex", "+toner-low Annex"));
    server.printers.erase("Office");
    server.post(EventKind::printerDeleted, "Office");
    session.step();
    EXPECT_THAT(starts.takeStarted(), ElementsAre("-media-jam Office"));
}

TEST_F(Session, MakesANewSubscriptionWhenTheOldOneIsGoneOrTheServerRestarted) {
    // Two ways to lose a subscription: in the first the id is unknown at the next fetch, in the
    // second the id still works but a restart event arrives.
    const struct {
        const char* what;
        std::function<void(FakePrintServer&)> happen;
    } cases[] = {
        {"forgotten", [](FakePrintServer& s) { s.subscriptions.clear(); }},
        {"restarted", [](FakePrintServer& s) { s.post(EventKind::serverRestarted); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePrintServer fresh;
        fresh.printers = {{"Office", {"media-jam"}}, {"Lab", {}}};
        StartRecorder recorder;
        BridgeSession own(fresh, recorder, clock, [](const std::string&) {});
        own.step();
        EXPECT_THAT(recorder.takeStarted(), ElementsAre("+media-jam Office"));
        // The id must be kept now, as lastId moves on from 41 to 42 when the session subscribes
        // again.
        const int first = fresh.lastId;
        fresh.printers["Lab"] = {"paused"};
        c.happen(fresh);
        own.step();
        EXPECT_EQ(fresh.subscribed, 2);
        EXPECT_THAT(fresh.cancelled, ElementsAre(first));
        // Only what changed meanwhile, nothing announced twice.
        EXPECT_THAT(recorder.takeStarted(), ElementsAre("+paused Lab"));
        own.step();
        EXPECT_EQ(fresh.subscribed, 2);
    }
}

TEST_F(Session, EventsThatTheServerDroppedMakeAFreshLookAtEveryPrinter) {
    session.step();
    starts.takeStarted();
    // Dropped events may have named any printer.
    server.printers["Lab"] = {"paused"};
    // Lab's event gets number 1 and is dropped; Office's below gets 2. The session waits for 1,
    // sees 2 and so lists all printers, which finds Lab's change although no event that arrived
    // names it.
    server.post(EventKind::printerStateChanged, "Lab");
    server.dropEvents();
    server.post(EventKind::printerStateChanged, "Office");
    session.step();
    EXPECT_THAT(starts.takeStarted(), ElementsAre("+paused Lab"));
    EXPECT_EQ(server.listed, 2);
    session.step();
    EXPECT_EQ(server.listed, 2);
    EXPECT_EQ(server.subscribed, 1);
}

// With a lease of 10 s, 9 s are sure and half of that is 4500 ms: no renewal at 4499 ms, one at
// 4500. The next is due 4500 ms after that renewal.
TEST_F(Session, RenewsHalfwayThroughWhatTheLeaseSurelyLastsLooksAtEveryPrinterThenAndSubscribesAgainWhenTheRenewalIsRefused) {
    session.step();
    starts.takeStarted();
    // The server counts whole seconds: a lease of 10 s may end after 9.
    clock.ms += 4499;
    session.step();
    EXPECT_EQ(server.renewed, 0);
    // A change that no event told of is found at the renewal.
    server.printers["Lab"] = {"paused"};
    clock.ms += 1;
    session.step();
    EXPECT_EQ(server.renewed, 1);
    EXPECT_THAT(starts.takeStarted(), ElementsAre("+paused Lab"));
    clock.ms += 4499;
    session.step();
    EXPECT_EQ(server.renewed, 1);
    server.subscriptions.clear();
    clock.ms += 1;
    session.step();
    EXPECT_EQ(server.renewed, 2);
    EXPECT_EQ(server.subscribed, 2);
}

// One second less the one that may be cut off leaves 0, so a renewal is due at once even though
// the clock stands still: the first step subscribes and the two after it renew.
TEST_F(Session, ALeaseOfOneSecondIsRenewedAtEveryPoll) {
    BridgeSession brief{server, starts, clock, [](const std::string&) {}, SessionTimes{.leaseSeconds = 1}};
    brief.step();
    brief.step();
    brief.step();
    EXPECT_EQ(server.renewed, 2);
    EXPECT_EQ(server.subscribed, 1);
}

// The wait doubles from 250 ms up to the limit of 2000 ms. Six failed steps give one log line, and
// the return of the server gives the second.
TEST_F(Session, WaitsForAnAbsentServerWithBackOffSayingSoOnceAndStartsNothing) {
    server.available = false;
    std::vector<int> waits;
    for (int i = 0; i < 6; ++i) waits.push_back(session.step());
    EXPECT_THAT(waits, ElementsAre(250, 500, 1000, 2000, 2000, 2000));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], ::testing::HasSubstr("Connection refused"));
    EXPECT_THAT(starts.started, IsEmpty());

    server.available = true;
    EXPECT_EQ(session.step(), 250);
    EXPECT_THAT(starts.takeStarted(), ElementsAre("+media-jam Office"));
    EXPECT_EQ(log.size(), 2u);

    // Away again, for example while it restarts: the old subscription is cancelled once it answers.
    const int first = server.lastId;
    server.available = false;
    // Back at 250 ms and not 2000: the success in between started the back-off afresh.
    EXPECT_EQ(session.step(), 250);
    EXPECT_EQ(log.size(), 3u);
    server.available = true;
    session.step();
    EXPECT_THAT(server.cancelled, ElementsAre(first));
    EXPECT_EQ(server.subscribed, 2);
    EXPECT_THAT(starts.started, IsEmpty());
}

// What a hostile or broken server may call its printers and their reasons: a name reaches the
// assistant as one field that cannot end a command ("|"), a line or a match text, nor start an
// option; a reason that is no keyword is left out and logged once.
TEST(HostileServer, NamesReachTheAssistantAsOneFieldAndReasonsOnlyAsKeywords) {
    // Each row gives a printer's name, its raw reasons, the commands expected and the log lines
    // expected. A byte that could split the command is written as % and two hex digits, so | (7C)
    // becomes %7C; a hyphen is changed only at the start, so --help becomes %2D-help. The commands
    // come sorted by reason, not in the server's order.
    const struct {
        std::string printer;
        std::vector<std::string> reasons;
        std::vector<std::string> commands;
        std::vector<std::string> log;
    } cases[] = {
        {"lab|ERR_PAPER_JAM", {"paused"}, {"+paused lab%7CERR_PAPER_JAM"}, {}},
        {"lab|", {"paused"}, {"+paused lab%7C"}, {}},
        {"two words", {"paused"}, {"+paused two%20words"}, {}},
        {"-x", {"paused"}, {"+paused %2Dx"}, {}},
        {"--help", {"paused"}, {"+paused %2D-help"}, {}},
        {"a\r\nb\tc", {"paused"}, {"+paused a%0D%0Ab%09c"}, {}},
        {"100%", {"paused"}, {"+paused 100%25"}, {}},
        {"B\xC3\xBCro\x7F", {"paused"}, {"+paused B%C3%BCro%7F"}, {}},
        {"Office",
         {"media-jam\r\n", "-", "--help", "toner-low|media-jam", "Paused", "media jam", "", "9-lives",
          std::string(256, 'a'), "cover-open-warning", "com.example_door-open"},
         {"+com.example_door-open Office", "+cover-open Office"},
         {R"(printer Office: the state reason "media-jam%0D%0A" is no keyword; left out)",
          R"(printer Office: the state reason "%2D" is no keyword; left out)",
          R"(printer Office: the state reason "%2D-help" is no keyword; left out)",
          R"(printer Office: the state reason "toner-low%7Cmedia-jam" is no keyword; left out)",
          R"(printer Office: the state reason "Paused" is no keyword; left out)",
          R"(printer Office: the state reason "media%20jam" is no keyword; left out)",
          R"(printer Office: the state reason "" is no keyword; left out)",
          R"(printer Office: the state reason "9-lives" is no keyword; left out)",
          "printer Office: the state reason \"" + std::string(256, 'a') + "\" is no keyword; left out"}},
        {"bad|name", {"--help"}, {}, {R"(printer bad%7Cname: the state reason "%2D-help" is no keyword; left out)"}},
        // Longer than IPP allows (127 octets) and than a command line can carry: it would never start.
        {std::string(200000, 'x'), {"paused"}, {}, {"a printer's name of 200000 bytes, longer than IPP allows, is left out"}},
        {std::string(127, 'x'), {"paused"}, {"+paused " + std::string(127, 'x')}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer.substr(0, 40));
        FakePrintServer server;
        server.printers = {{c.printer, c.reasons}};
        StartRecorder starts;
        TestClock clock;
        std::vector<std::string> log;
        BridgeSession session(server, starts, clock, [&](const std::string& line) { log.push_back(line); },
                              SessionTimes{.leaseSeconds = 10});
        session.step();
        EXPECT_EQ(starts.takeStarted(), c.commands);
        EXPECT_EQ(log, c.log);
        // Looked at again, nothing is announced or logged twice.
        server.post(EventKind::printerStateChanged, c.printer);
        session.step();
        EXPECT_THAT(starts.started, IsEmpty());
        EXPECT_EQ(log.size(), c.log.size());
        // Gone, it clears what it had, under the same name.
        server.printers.clear();
        server.post(EventKind::printerDeleted, c.printer);
        session.step();
        // The expected clears are the same commands with + turned into -, so the name must be
        // written alike both times; a printer that had no command must get no clear either.
        std::vector<std::string> clears = c.commands;
        for (std::string& command : clears) command[0] = '-';
        EXPECT_EQ(starts.takeStarted(), clears);
    }
}

// 2147483646 is one below the largest int. The first event has that number, far above the one the
// session waits for, so it lists all printers; the second has 2147483647, the last number there
// is. post() must not be called a third time here, as its increment would overflow.
TEST_F(Session, TheLargestSequenceNumberTheServerCanSendIsFollowedWithoutANewSubscription) {
    // A server whose numbers start near the top: a gap at first, then the largest number.
    server.firstSequence = 2147483646;
    session.step();
    starts.takeStarted();
    server.post(EventKind::printerStateChanged, "Office");
    session.step();
    server.printers["Lab"] = {"paused"};
    server.post(EventKind::printerStateChanged, "Lab");
    session.step();
    EXPECT_THAT(starts.takeStarted(), ElementsAre("+paused Lab"));
    const int listed = server.listed;
    for (int i = 0; i < 3; ++i) session.step();
    EXPECT_EQ(server.subscribed, 1);
    EXPECT_EQ(server.listed, listed);
    EXPECT_THAT(starts.started, IsEmpty());
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(Session, AChangeTheAssistantDidNotTakeIsTriedAgainWithBackOffInOrderAndLoggedOnce) {
    starts.failure = "cannot start /opt/tarvikmon: No such file or directory";
    session.step();
    EXPECT_EQ(starts.attempts, 1);
    // Tried again after 250, 500, 1000, 2000, 2000 ms, the poll going on meanwhile.
    std::vector<std::int64_t> retries;
    // Forty polls of 250 ms cover 10000 ms. The first retry comes after 250 ms, the next ones 500,
    // 1000 and then 2000 ms after the one before, which gives 250, 750, 1750, 3750 and so on; the
    // next would come at 11750.
    for (int poll = 0; poll < 40; ++poll) {
        const int before = starts.attempts;
        clock.ms += 250;
        session.step();
        if (starts.attempts > before) retries.push_back(clock.ms - 1000);
    }
    EXPECT_THAT(retries, ElementsAre(250, 750, 1750, 3750, 5750, 7750, 9750));
    // Meanwhile the jam was cleared and the printer paused: the assistant is told what holds now.
    server.printers["Office"] = {"paused"};
    server.post(EventKind::printerStateChanged, "Office");
    session.step();
    // The step above came before the next retry was due. The 2000 ms added here pass it, and since
    // the jam was never taken there is no clear for it, only the new reason.
    starts.failure.reset();
    clock.ms += 2000;
    session.step();
    EXPECT_THAT(starts.takeStarted(), ElementsAre("+paused Office"));
    EXPECT_THAT(log, ElementsAre("the assistant did not take \"+media-jam Office\" (cannot start /opt/tarvikmon: No such "
                                 "file or directory); trying again",
                                 "the assistant takes the commands again"));
    // A new spell of failures starts its back-off afresh.
    starts.failure = "/opt/tarvikmon ended with exit code 1";
    server.printers["Office"] = {};
    server.post(EventKind::printerStateChanged, "Office");
    session.step();
    starts.failure.reset();
    // Enough only because a success resets the back-off; with the earlier wait of 2000 ms nothing
    // would start yet.
    clock.ms += 250;
    session.step();
    EXPECT_THAT(starts.takeStarted(), ElementsAre("-paused Office"));
    EXPECT_EQ(log.size(), 4u);
}

// The jam had been told before the failures began, so it has to be cleared. The failed clear is
// kept and goes out ahead of the new reason once 250 ms have passed.
TEST_F(Session, AFailedClearIsToldBeforeTheAppearancesAfterIt) {
    session.step();
    starts.takeStarted();
    starts.failure = "cannot start /opt/tarvikmon: Permission denied";
    server.printers["Office"] = {"paused"};
    server.post(EventKind::printerStateChanged, "Office");
    session.step();
    starts.failure.reset();
    clock.ms += 250;
    session.step();
    EXPECT_THAT(starts.takeStarted(), ElementsAre("-media-jam Office", "+paused Office"));
}

TEST_F(Session, EndCancelsTheSubscription) {
    session.step();
    session.end();
    EXPECT_THAT(server.cancelled, ElementsAre(server.lastId));
    EXPECT_TRUE(server.subscriptions.empty());
}

}  // namespace
}  // namespace assistant::bridge
