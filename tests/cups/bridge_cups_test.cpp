// The bridge against a real print server and a simulated printer: the command
// lines it starts the assistant with, in order, nothing doubled or lost.
#include "print_server_fixture.h"

#include "testkit/child_process.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <thread>

namespace assistant::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Bridge : public PrintServerFixture {
protected:
    // Nothing more arrives: a change is seen within a poll and a fresh look.
    void expectNoMoreStartsThan(std::size_t count) {
        std::this_thread::sleep_for(800ms);
        EXPECT_EQ(starts().size(), count);
    }
    void pause() { ASSERT_EQ(server->tool({"cupsdisable", "test"}), 0); }
    void resume() { ASSERT_EQ(server->tool({"cupsenable", "test"}), 0); }
    int countInAccessLog(const std::string& text) const { return server->countInAccessLog(text); }
    bool waitFor(const std::function<bool()>& condition) { return waitUntil(condition); }
};

TEST_F(Bridge, StartsTheAssistantOncePerPauseAndResumeInOrderWithOneArgumentInTheWorkingFolder) {
    startBridge();
    ASSERT_TRUE(waitSubscribed());
    for (int round = 0; round < 3; ++round) {
        pause();
        ASSERT_TRUE(waitForCommands(2 * round + 1));
        resume();
        ASSERT_TRUE(waitForCommands(2 * round + 2));
    }
    expectNoMoreStartsThan(6);
    EXPECT_THAT(startedCommands(), ElementsAre("+paused test", "-paused test", "+paused test", "-paused test",
                                               "+paused test", "-paused test"));
    for (const RecordedStart& start : starts()) EXPECT_EQ(start.folder, runtimeFolder / "tarvikmon");
    EXPECT_EQ(stopBridge(), 0);
    // The server logs a request after it has answered: its log is whole once it has ended.
    server->stopServer();
    EXPECT_EQ(countInAccessLog("Cancel-Subscription successful-ok"), 1);
    EXPECT_THAT(bridgeLogLines(), ::testing::IsEmpty());
}

TEST_F(Bridge, FollowsTheReasonsThatThePrinterItselfReportsWhateverTheirSeverity) {
    startBridge();
    ASSERT_TRUE(waitSubscribed());
    // While a job prints the printer reports media-jam-warning, once idle media-jam-report:
    // one condition, one start.
    server->printJobSaying("STATE: +media-jam\n");
    ASSERT_TRUE(waitForCommands(1));
    server->printJobSaying("STATE: -media-jam\n");
    ASSERT_TRUE(waitForCommands(2, 15s));
    expectNoMoreStartsThan(2);
    EXPECT_THAT(startedCommands(), ElementsAre("+media-jam test", "-media-jam test"));
}

TEST_F(Bridge, AnnouncesWhatIsAlreadyThereAtItsStartAndFollowsPrintersAddedAndDeleted) {
    pause();
    startBridge();
    ASSERT_TRUE(waitForCommands(1));
    server->addQueue("second");
    ASSERT_EQ(server->tool({"cupsdisable", "second"}), 0);
    ASSERT_TRUE(waitForCommands(2));
    ASSERT_EQ(server->tool({"lpadmin", "-x", "second"}), 0);
    ASSERT_TRUE(waitForCommands(3));
    expectNoMoreStartsThan(3);
    EXPECT_THAT(startedCommands(), ElementsAre("+paused test", "+paused second", "-paused second"));
}

TEST_F(Bridge, RenewsItsLeaseInTimeAndKeepsItsOneSubscription) {
    // Three renewals, 1.5 s apart, outlast the first lease.
    startBridge({"--lease", "4"});
    EXPECT_TRUE(waitFor([&] { return countInAccessLog("Renew-Subscription successful-ok") >= 3; }));
    pause();
    ASSERT_TRUE(waitForCommands(1));
    EXPECT_THAT(startedCommands(), ElementsAre("+paused test"));
    EXPECT_EQ(countInAccessLog("Create-Printer-Subscriptions"), 1);
}

TEST_F(Bridge, AFloodOfChangesStartsTheAssistantAtMostOncePerChangeNeverTwiceTheSame) {
    startBridge();
    ASSERT_TRUE(waitSubscribed());
    // Some changes fall within one poll, others across two.
    for (int i = 0; i < 15; ++i) {
        pause();
        std::this_thread::sleep_for(std::chrono::milliseconds(i * 67 % 180));
        resume();
        std::this_thread::sleep_for(std::chrono::milliseconds(i * 31 % 120));
    }
    pause();
    // A loaded bridge may still be working through the flood when it first shows a pause:
    // wait until its starts have ended on the last pause and stayed put for a while.
    std::size_t seen = 0;
    auto since = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::vector<std::string> commands = startedCommands();
            if (commands.size() != seen) {
                seen = commands.size();
                since = std::chrono::steady_clock::now();
            }
            return !commands.empty() && commands.back() == "+paused test" &&
                   std::chrono::steady_clock::now() - since > 1500ms;
        },
        20s));
    const std::vector<std::string> commands = startedCommands();
    EXPECT_LE(commands.size(), 31u);
    EXPECT_GE(commands.size(), 3u);
    // Changes that came and went within one poll may be merged, never invented or doubled.
    for (std::size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(commands[i], i % 2 == 0 ? "+paused test" : "-paused test") << i;
}

TEST_F(Bridge, AChangeThatTheAssistantDidNotTakeIsToldOnceItStartsAgainLoggedOnce) {
    const fs::path assistant = root / "assistant";
    const struct {
        const char* what;
        std::function<void()> make;
        std::string why;
    } cases[] = {
        {"missing", [] {}, "cannot start " + assistant.string() + ": No such file or directory"},
        {"not executable", [&] { std::ofstream(assistant) << "#!/bin/sh\n"; },
         "cannot start " + assistant.string() + ": Permission denied"},
        {"exits 1",
         [&] {
             std::ofstream(assistant) << "#!/bin/sh\nexit 1\n";
             fs::permissions(assistant, fs::perms::owner_all);
         },
         assistant.string() + " ended with exit code 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(bridgeLogPath);
        fs::remove(recordPath);
        fs::remove(assistant);
        c.make();
        startBridge({"--assistant", assistant.string()});
        ASSERT_TRUE(waitSubscribed());
        pause();
        std::this_thread::sleep_for(1500ms);
        EXPECT_TRUE(starts().empty());
        fs::remove(assistant);
        fs::copy_file(BRIDGE_START_RECORDER, assistant);
        ASSERT_TRUE(waitForCommands(1, 20s));
        resume();
        ASSERT_TRUE(waitForCommands(2));
        expectNoMoreStartsThan(2);
        EXPECT_THAT(startedCommands(), ElementsAre("+paused test", "-paused test"));
        EXPECT_THAT(bridgeLogLines(),
                    ElementsAre("tarvikmon-bridge: the assistant did not take \"+paused test\" (" + c.why +
                                    "); trying again",
                                "tarvikmon-bridge: the assistant takes the commands again"));
        EXPECT_EQ(stopBridge(), 0);
        resume();
    }
}

TEST_F(Bridge, EndsAtOnceOnSigtermWhileTheServerHoldsItsRequest) {
    startBridge();
    ASSERT_TRUE(waitSubscribed());
    server->freezeServer(true);
    // A poll is under way and waits for the server.
    std::this_thread::sleep_for(600ms);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(stopBridge(5s), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2500ms)
        << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before).count();
    server->freezeServer(false);
    EXPECT_THAT(bridgeLogLines(), ::testing::IsEmpty());
}

TEST_F(Bridge, SaysWhatHappenedWhenTheServerIsKilled) {
    startBridge();
    ASSERT_TRUE(waitSubscribed());
    server->killServer();
    ASSERT_TRUE(waitUntil([&] { return !bridgeLogLines().empty(); }));
    const std::string line = bridgeLogLines().front();
    EXPECT_THAT(line, HasSubstr("the print server does not answer"));
    EXPECT_THAT(line, ::testing::Not(HasSubstr("Success"))) << line;
}

TEST_F(Bridge, SubscribesAnewWhenTheServerSaysItRestarted) {
    startBridge();
    ASSERT_TRUE(waitSubscribed());
    server->reloadServer();
    ASSERT_TRUE(waitFor([&] { return countInAccessLog("Create-Printer-Subscriptions successful-ok") == 2; }));
    pause();
    ASSERT_TRUE(waitForCommands(1));
    resume();
    ASSERT_TRUE(waitForCommands(2));
    expectNoMoreStartsThan(2);
    EXPECT_THAT(startedCommands(), ElementsAre("+paused test", "-paused test"));
    // Told by the event, not by a lost connection.
    EXPECT_THAT(bridgeLogLines(), ::testing::IsEmpty());
}

TEST_F(Bridge, OneBridgePerUser) {
    startBridge();
    ASSERT_TRUE(waitSubscribed());
    pid_t second = server->launch({ASSISTANT_BRIDGE_EXE}, root / "second-bridge.log");
    const std::optional<int> code = testkit::waitChild(second, 5s);
    if (!code) PrivatePrintServer::stop(second);
    EXPECT_EQ(code, 0);
    EXPECT_THAT(readWhole(root / "second-bridge.log"), HasSubstr("another bridge already runs"));
}

// The whole road of a printer event through the real assistant, and a start from
// the menu entry that reaches the same resident instance.
class BridgeAndAssistant : public Bridge {
protected:
    void SetUp() override {
        Bridge::SetUp();
        const fs::path folder = root / "Assistant";
        fs::create_directories(folder);
        // The program with the whole program beside it.
        fs::copy(fs::path(ASSISTANT_HEADLESS_EXE).parent_path(), folder);
        fs::copy_file(ASSISTANT_SHIPPED_CONTENT, folder / "tarvikmon.txt", fs::copy_options::overwrite_existing);
        fs::copy_file(ASSISTANT_LAUNCH_EXE, folder / "tarvikmon-launch");
        server->environment["ASSISTANT_TRACE"] = (root / "trace.jsonl").string();
        // A display of its own: the instance is one per user and display, and other
        // programs named tarvikmon may run on this machine.
        server->environment["DISPLAY"] = ":" + std::to_string(::getpid());
        server->environment["WAYLAND_DISPLAY"] = "";
    }
    void TearDown() override {
        stopBridge();
        // The resident instance, the first to trace a window; never a pid that would reach a group.
        const std::optional<pid_t> resident = tracedPid("\"window\":");
        if (resident && *resident > 1) ::kill(*resident, SIGKILL);
        Bridge::TearDown();
    }
    std::optional<pid_t> tracedPid(const std::string& text) const {
        const std::string trace = readWhole(root / "trace.jsonl");
        const std::size_t at = trace.find(text);
        if (at == std::string::npos) return std::nullopt;
        const std::size_t line = trace.rfind('\n', at) + 1;  // npos + 1 is the first line
        return std::stoi(trace.substr(trace.find(':', line) + 1));
    }
    bool traced(const std::string& text) {
        return waitFor([&] { return readWhole(root / "trace.jsonl").find(text) != std::string::npos; });
    }
};

TEST_F(BridgeAndAssistant, APauseShowsItsPopUpAResumeClosesItAndTheMenuEntryMeetsTheSameInstance) {
    startBridge({"--assistant", (root / "Assistant" / "tarvikmon").string()});
    pause();
    const std::string shown = R"("window":"frmError","slot":3,"event":"shown","title":"Printer paused")";
    ASSERT_TRUE(traced(shown)) << readWhole(root / "trace.jsonl");
    resume();
    ASSERT_TRUE(traced(R"("window":"frmError","slot":3,"event":"hidden")")) << readWhole(root / "trace.jsonl");

    // Started from elsewhere, as a desktop starts a menu entry.
    const pid_t menuStart = server->launch({(root / "Assistant" / "tarvikmon-launch").string()}, root / "menu-start.log");
    testkit::waitChild(menuStart);
    ASSERT_TRUE(traced(R"("window":"frmMain","event":"shown")")) << readWhole(root / "trace.jsonl");
    EXPECT_EQ(tracedPid(R"("window":"frmMain","event":"shown")"), tracedPid(shown));
    EXPECT_TRUE(fs::is_directory(runtimeFolder / "tarvikmon"));
    EXPECT_EQ(readWhole(root / "menu-start.log"), "");
}

TEST_F(BridgeAndAssistant, APrinterWhoseNameHoldsTheMailboxSeparatorShowsOnlyWhatItReported) {
    for (const char* queue : {"lab|ERR_PAPER_JAM", "lab|"}) server->addQueue(queue);
    startBridge({"--assistant", (root / "Assistant" / "tarvikmon").string()});
    ASSERT_TRUE(waitSubscribed());
    for (const char* queue : {"lab|ERR_PAPER_JAM", "lab|"}) ASSERT_EQ(server->tool({"cupsdisable", queue}), 0);
    ASSERT_TRUE(traced(R"("window":"frmError","slot":3,"event":"shown","title":"Printer paused")"))
        << readWhole(root / "trace.jsonl");
    std::this_thread::sleep_for(1500ms);
    const std::string trace = readWhole(root / "trace.jsonl");
    EXPECT_EQ(trace.find("Paper jam"), std::string::npos) << trace;
    EXPECT_EQ(trace.find(R"("window":"frmMain")"), std::string::npos) << trace;
}

class BridgeBeforeTheServer : public Bridge {
protected:
    BridgeBeforeTheServer() { serverFirst = false; }
};

TEST_F(BridgeBeforeTheServer, WaitsQuietlyForTheServerAndFollowsItThroughARestart) {
    startBridge();
    std::this_thread::sleep_for(1500ms);
    startServerWithQueue();
    pause();
    ASSERT_TRUE(waitForCommands(1, 20s));

    server->stopServer();
    std::this_thread::sleep_for(500ms);
    server->startServer();
    resume();
    ASSERT_TRUE(waitForCommands(2, 20s));
    pause();
    ASSERT_TRUE(waitForCommands(3));
    expectNoMoreStartsThan(3);
    EXPECT_THAT(startedCommands(), ElementsAre("+paused test", "-paused test", "+paused test"));
    // Once away and back at the start, and once across the restart.
    EXPECT_EQ(bridgeLogLines().size(), 4u) << bridgeLog();
}

}  // namespace
}  // namespace assistant::testing
