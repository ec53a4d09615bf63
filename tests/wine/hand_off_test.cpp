// The hand-off of the Windows program under Wine: the marker window, the
// mailbox with its sharing modes and the idle end, as real processes.
#include "process/test_content.h"
#include "wine/wine_program_fixture.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

namespace assistant::testing {
namespace {

// Each test starts the program as processes of its own and judges them from outside: by exit
// status, by the lines they log and by the window events in the trace. The log gathers the lines
// of every instance a test starts, so the count of "Start Assistant" tells how many became
// resident.
class WineHandOff : public WineProgramFixture {
protected:
    void SetUp() override {
        WineProgramFixture::SetUp();
        writeContent(kContent);
    }
    // Returns only after the newest log line is a carried-out command, so what a test starts next
    // meets an instance that is already at work. The emptiness check has to come before back(). A
    // timeout is an EXPECT, since ASSERT cannot be used in a function that returns a value; the
    // pid is returned even then.
    pid_t startResident(const std::vector<std::string>& arguments = {}) {
        const pid_t pid = launch(arguments);
        EXPECT_TRUE(waitFor([&] { return countLogged("Start Assistant") >= 1 && !logTexts().empty() &&
                                         logTexts().back().rfind("              ( ", 0) == 0; },
                            std::chrono::seconds(20)))
            << "the resident instance did not carry its first command out";
        return pid;
    }
    bool shown(const std::string& window, const std::string& title) {
        return traceHas({{"window", window}, {"event", "shown"}, {"title", title}});
    }
    // With "S" and 8 it looks for S0 to S7. A command logged twice fails just as a missing one
    // does, so this shows both loss and doubling.
    bool eachCarriedOutOnce(const std::string& prefix, int count) {
        for (int i = 0; i < count; ++i)
            if (countLogged("              ( " + prefix + std::to_string(i) + " )") != 1) return false;
        return true;
    }
};

TEST_F(WineHandOff, ALaterStartHandsItsCommandOverAndEnds) {
    startResident();
    ASSERT_TRUE(waitFor([&] { return shown("frmMain", "Welcome"); }));
    EXPECT_EQ(runToEnd({"E01", "G:\\"}), 0);
    EXPECT_TRUE(waitFor([&] { return shown("frmError", "Paper out"); }));
    EXPECT_EQ(countLogged("Start Assistant"), 1);
    EXPECT_EQ(countLogged("setNewCommand ( E01 G:\\ )"), 1);
    EXPECT_TRUE(traceHas({{"window", "frmError"}, {"slot", "1"}, {"event", "shown"}, {"text", "Load paper.\r\n"}}));
}

// No resident is started first: the eight compete, and which one wins is left open. Only the
// totals are checked.
TEST_F(WineHandOff, StartsAtTheSameMomentMakeOneResidentInstance) {
    std::vector<pid_t> starts;
    for (int i = 0; i < 8; ++i) starts.push_back(launch({"S" + std::to_string(i)}));
    EXPECT_TRUE(waitFor([&] { return eachCarriedOutOnce("S", 8); }, std::chrono::seconds(20)));
    EXPECT_EQ(countLogged("Start Assistant"), 1);
    int running = 0;
    // waitExit gives no value for a process that is still running when the time is up, so each
    // such process adds 1 and each ended one adds 0. Seven ended starts and one resident make 1.
    for (const pid_t pid : starts) running += !waitExit(pid, std::chrono::milliseconds(3000)).has_value();
    EXPECT_EQ(running, 1) << "all but the resident instance end";
}

TEST_F(WineHandOff, ConcurrentPostersLoseNothingAndDoubleNothing) {
    startResident({"first"});
    std::vector<pid_t> posters;
    for (int i = 0; i < 16; ++i) posters.push_back(launch({"P" + std::to_string(i)}));
    // A poster may end before the resident has carried its command out, so the exit statuses alone
    // prove nothing about delivery; the log is polled afterwards.
    for (const pid_t pid : posters) EXPECT_EQ(waitExit(pid, std::chrono::seconds(20)), 0);
    EXPECT_TRUE(waitFor([&] { return eachCarriedOutOnce("P", 16); })) << "every command exactly once";
    EXPECT_EQ(countLogged("Start Assistant"), 1);
    // Checked after all sixteen commands are in the log, because until then the mailbox may still
    // hold some of them.
    EXPECT_FALSE(std::filesystem::exists(mailboxPath));
}

TEST_F(WineHandOff, AnIdleInstanceRenamesItsMarkerAndEnds) {
    const pid_t resident = startResident({"E01"});
    ASSERT_TRUE(waitFor([&] { return shown("frmError", "Paper out"); }));
    EXPECT_EQ(runToEnd({"CLR01"}), 0);
    EXPECT_TRUE(waitFor([&] { return traceHas({{"window", "frmError"}, {"event", "unloaded"}}); }));
    // CLR01 takes away the only condition, its window unloads, and with nothing left to show the
    // resident ends by itself. The wait leaves time for that.
    EXPECT_EQ(waitExit(resident, std::chrono::seconds(15)), 0);
    EXPECT_EQ(countLogged("End Assistant"), 1);
    EXPECT_TRUE(traceHas({{"event", "exit"}, {"code", "0"}}));
    // The next start finds no marker and becomes resident itself.
    launch({"D01"});
    EXPECT_TRUE(waitFor([&] { return countLogged("Start Assistant") == 2 && shown("frmError", "Printer disconnected"); }));
}

TEST_F(WineHandOff, AKilledResidentLeavesNothingThatStopsTheNextStart) {
    const pid_t resident = startResident();
    ::kill(resident, SIGKILL);
    // A process ended by a signal is reported as the shell does it, 128 plus the signal number:
    // 137 for SIGKILL.
    EXPECT_EQ(waitExit(resident), 128 + SIGKILL);
    launch({"E01"});
    EXPECT_TRUE(waitFor([&] { return countLogged("Start Assistant") == 2 && shown("frmError", "Paper out"); },
                        std::chrono::seconds(20)));
}

// Each later start posts from a folder of its own, in which something that is
// not a mailbox it may write holds the mailbox's name. (A symbolic link cannot
// be shown here: Wine 8 follows a Linux one and reports no reparse point.)
TEST_F(WineHandOff, ALaterStartWhosePostGivesUpFailsWithOneLineSayingWhy) {
    namespace fs = std::filesystem;
    startResident();
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> cases = {
        {"folder", [](const fs::path& mailbox) { fs::create_directory(mailbox); }},
        {"hardlink", [](const fs::path& mailbox) {
             // Both names lead to the same file, so anything written through the mailbox's name
             // would show up in "elsewhere" as well. The text is compared again at the end.
             std::ofstream(mailbox.parent_path() / "elsewhere") << "|kept";
             fs::create_hard_link(mailbox.parent_path() / "elsewhere", mailbox);
         }},
    };
    std::vector<std::pair<std::string, pid_t>> starts;
    for (const auto& [what, make] : cases) {
        const fs::path folder = root / what;
        fs::create_directories(folder);
        make(folder / (name + ".tmp"));
        // All starts are launched before any is waited for, so the time they take to give up
        // overlaps. Each has its own error file, which keeps the line counts apart.
        starts.emplace_back(what, launch({"E01"}, {folder, root / (what + ".err")}));
    }
    for (const auto& [what, pid] : starts) {
        SCOPED_TRACE(what);
        EXPECT_EQ(waitExit(pid, std::chrono::seconds(20)), 1);
        const std::string said = readWhole(root / (what + ".err"));
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(name + ".tmp"), std::string::npos) << said;
    }
    EXPECT_EQ(readWhole(root / "hardlink" / "elsewhere"), "|kept");
    // The resident was started without arguments, so an E01 in the log could only have come from
    // one of the failed posts.
    EXPECT_EQ(countLogged("              ( E01 )"), 0);
}

TEST_F(WineHandOff, ABadContentFileFailsTheStartAndTheNextGoodStartBecomesResident) {
    // No resident is running here, so the status 1 comes from this start's own reading of the
    // content file.
    writeContent("only\r\na few\r\nlines\r\n");
    EXPECT_EQ(runToEnd({"E01"}), 1);
    EXPECT_TRUE(logTexts().empty()) << "it failed before it took the name or posted";
    EXPECT_FALSE(std::filesystem::exists(mailboxPath));
    writeContent(kContent);
    launch({"E01"});
    EXPECT_TRUE(waitFor([&] { return shown("frmError", "Paper out"); }, std::chrono::seconds(20)));
}

}  // namespace
}  // namespace assistant::testing
