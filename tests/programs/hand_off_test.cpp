// The hand-off between starts: the marker, the mailbox and the idle end, as real
// processes of each build.
#include "programs/program_suite.h"
#include "process/test_content.h"
#include "testkit/child_process.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <set>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace assistant::testing {
namespace {

namespace fs = std::filesystem;

TEST_P(ProgramSuite, ALaterStartHandsItsCommandOverAndEnds) {
    startResident();
    ASSERT_TRUE(eventually([&] { return shown("frmMain", "Welcome"); }));
    EXPECT_EQ(runToEnd({"E01", "G:\\"}), 0);
    EXPECT_TRUE(eventually([&] { return shown("frmError", "Paper out"); }));
    EXPECT_EQ(countLogged("Start Assistant"), 1);
    EXPECT_EQ(countLogged("setNewCommand ( E01 G:\\ )"), 1);
    EXPECT_TRUE(traceHas({{"window", "frmError"}, {"slot", "1"}, {"event", "shown"}, {"text", "Load paper.\r\n"}}));
}

TEST_P(ProgramSuite, StartsInQuickSuccessionAreAllCarriedOutInOrder) {
    startResident({"first"});
    for (int i = 0; i < 10; ++i) EXPECT_EQ(runToEnd({"CMD" + std::to_string(i)}), 0);
    ASSERT_TRUE(eventually([&] { return carriedOut("CMD9") == 1; }));
    std::vector<std::string> order;
    for (const std::string& text : logTexts())
        if (text.rfind("              ( CMD", 0) == 0) order.push_back(text);
    ASSERT_EQ(order.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(order[i], "              ( CMD" + std::to_string(i) + " )");
}

TEST_P(ProgramSuite, ConcurrentPostersLoseNothingAndDoubleNothing) {
    startResident({"first"});
    std::vector<pid_t> posters;
    for (int i = 0; i < 16; ++i) posters.push_back(launch({"P" + std::to_string(i)}));
    for (const pid_t pid : posters) EXPECT_EQ(waitEnd(pid), 0);
    EXPECT_TRUE(eventually([&] { return eachCarriedOutOnce("P", 16); })) << "every command exactly once";
    EXPECT_EQ(countLogged("Start Assistant"), 1);
    EXPECT_FALSE(fs::exists(mailboxPath));
}

TEST_P(ProgramSuite, StartsAtTheSameMomentMakeOneResidentInstance) {
    std::vector<pid_t> starts;
    for (int i = 0; i < 8; ++i) starts.push_back(launch({"S" + std::to_string(i)}));
    EXPECT_TRUE(eventually([&] { return eachCarriedOutOnce("S", 8); }));
    EXPECT_EQ(countLogged("Start Assistant"), 1);
    // The resident itself ends later, once idle: count the ends as they come.
    std::set<pid_t> running(starts.begin(), starts.end());
    EXPECT_TRUE(eventually([&] {
        std::erase_if(running, [&](pid_t pid) { return waitExit(pid, std::chrono::milliseconds(0)).has_value(); });
        return running.size() == 1;
    }, std::chrono::seconds(2))) << "all but the resident instance end";
}

TEST_P(ProgramSuite, AKilledResidentLeavesNothingThatStopsTheNextStart) {
    const pid_t resident = startResident();
    ::kill(resident, SIGKILL);
    EXPECT_EQ(waitEnd(resident), 128 + SIGKILL);
    launch({"E01"});
    EXPECT_TRUE(eventually([&] { return countLogged("Start Assistant") == 2 && shown("frmError", "Paper out"); }));
}

TEST_P(ProgramSuite, AMailboxLeftFromAnEarlierRunIsTakenWithTheFirstCommand) {
    std::ofstream(mailboxPath, std::ios::binary) << "|D01";
    startResident({"E01"});
    EXPECT_TRUE(eventually([&] { return shown("frmError", "Paper out") && shown("frmError", "Printer disconnected"); }));
    EXPECT_EQ(countLogged("getNewCommand ( |D01|E01 )"), 1);
    EXPECT_FALSE(fs::exists(mailboxPath));
}

// The next start after the idle end finds no marker and becomes resident itself.
TEST_P(ProgramSuite, AnIdleInstanceEndsItselfAndTheNextStartBecomesResident) {
    const pid_t resident = launch({"E01"});
    ASSERT_TRUE(eventually([&] { return shown("frmError", "Paper out"); }));
    EXPECT_EQ(runToEnd({"CLR01"}), 0);
    EXPECT_TRUE(eventually([&] { return traceHas({{"window", "frmError"}, {"event", "unloaded"}}); }));
    EXPECT_EQ(waitEnd(resident), 0);
    EXPECT_EQ(countLogged("End Assistant"), 1);
    EXPECT_EQ(countLogged(std::string(47, '-')), 1);
    EXPECT_TRUE(traceHas({{"event", "exit"}, {"code", "0"}}));
    launch({"D01"});
    EXPECT_TRUE(eventually([&] { return countLogged("Start Assistant") == 2 && shown("frmError", "Printer disconnected"); }));
}

// A start that finds the resident just before its idle end, and can post only
// once the resident has given its name up and looked at the mailbox for the last
// time (a folder holds the mailbox's place until then), is carried out all the
// same: finding the name gone after its post, it becomes the resident itself.
// With the log off, so that the hand-over program itself posts.
TEST_P(ProgramSuite, AStartThatFoundTheResidentJustBeforeItsEndIsCarriedOutAllTheSame) {
    fs::remove(logPath);
    const pid_t resident = launch({"quiet"});
    ASSERT_TRUE(eventually([&] {
        return traceHas({{"window", "frmTimer"}, {"event", "loaded"}}) && !fs::exists(mailboxPath);
    })) << "the resident took its own command";
    // Its idle time runs from about now: it ends 5 to 6.3 s from here.
    const auto residentSince = std::chrono::steady_clock::now();
    fs::create_directory(mailboxPath);
    std::this_thread::sleep_until(residentSince + std::chrono::seconds(4));
    // Its post is tried for 2 to 3 s: long enough for the resident to end meanwhile.
    const pid_t late = launch({"E01"});
    ASSERT_TRUE(eventually([&] { return traceHas({{"window", "frmTimer"}, {"event", "unloaded"}}); }))
        << "the resident ended";
    fs::remove(mailboxPath);
    EXPECT_EQ(waitEnd(resident), 0);
    EXPECT_TRUE(eventually([&] { return shown("frmError", "Paper out"); })) << "the command waits in the mailbox";
    EXPECT_EQ(waitExit(late, std::chrono::milliseconds(0)), std::nullopt) << "the late start is the resident now";
    EXPECT_EQ(traceCount({{"window", "frmError"}, {"event", "shown"}}), 1);
}

// One desktop, two launchers: the session's passes XDG_RUNTIME_DIR on, a
// service's or cron's does not. The start without it looks where the login
// manager made the user's folder, where the variable points on such a desktop,
// and finds the resident there. The login folder is made in a mount namespace
// of the test's own, so that nothing else on the machine sees it.
TEST_P(ProgramSuite, AStartWithoutTheRuntimeVariableMeetsTheResidentOfOneWithIt) {
    if (!build().linuxServices()) GTEST_SKIP() << "Windows finds its marker on the desktop, with no folder";
    if (::geteuid() != 0) GTEST_SKIP() << "a mount namespace of the test's own needs root";
    const std::string login = "/run/user/" + std::to_string(::geteuid());
    const fs::path ready = root / "namespace-ready";
    const pid_t holder = testkit::startChild(
        {"unshare", "--mount", "--propagation", "private", "sh", "-c",
         "mount -t tmpfs -o mode=0755 tmpfs /run/user && mkdir -m 0700 " + login + " && : > " + ready.string() +
             " && exec sleep 600"});
    started.push_back(holder);
    if (!waitFor([&] { return fs::exists(ready) || waitExit(holder, std::chrono::milliseconds(0)); }) ||
        !fs::exists(ready))
        GTEST_SKIP() << "no mount namespace can be made here";
    const std::vector<std::string> inNamespace = {"nsenter", "--mount=/proc/" + std::to_string(holder) + "/ns/mnt",
                                                  "--wd=" + root.string(), "--"};
    launcher = inNamespace;
    environment["XDG_RUNTIME_DIR"] = login;
    startResident({"E01"});
    launcher.insert(launcher.end(), {"env", "-u", "XDG_RUNTIME_DIR"});
    EXPECT_EQ(runToEnd({"D01"}), 0);
    EXPECT_TRUE(eventually([&] { return shown("frmError", "Printer disconnected"); }));
    EXPECT_EQ(countLogged("Start Assistant"), 1);
}

TEST_P(ProgramSuite, ABadContentFileFailsTheStartAndTheNextGoodStartBecomesResident) {
    writeContent("only\r\na few\r\nlines\r\n");
    EXPECT_EQ(runToEnd({"E01"}), 1);
    EXPECT_TRUE(logTexts().empty()) << "it failed before it took the name or posted";
    EXPECT_FALSE(fs::exists(mailboxPath));
    writeContent(kContent);
    launch({"E01"});
    EXPECT_TRUE(eventually([&] { return shown("frmError", "Paper out"); }));
}

// Each later start posts from a folder of its own, in which something that is
// not a mailbox it may write holds the mailbox's name. Under Wine no symbolic
// link can be shown (Wine 8 follows a Linux one and reports no reparse point),
// nor a fifo, an owner or a folder's write permission; the hard link is
// Windows's own case.
TEST_P(ProgramSuite, ALaterStartWhosePostGivesUpFailsWithOneLineSayingWhy) {
    startResident();
    const bool linux = build().linuxServices();
    const bool superUser = ::geteuid() == 0;
    struct Case {
        const char* what;
        bool possible;
        std::function<void(const fs::path& mailbox)> make;
    };
    const Case cases[] = {
        {"folder", true, [](const fs::path& mailbox) { fs::create_directory(mailbox); }},
        {"symlink", linux, [](const fs::path& mailbox) { fs::create_symlink("elsewhere", mailbox); }},
        {"fifo", linux, [](const fs::path& mailbox) { ASSERT_EQ(::mkfifo(mailbox.c_str(), 0600), 0); }},
        {"foreign", linux && superUser, [](const fs::path& mailbox) {
             std::ofstream(mailbox) << "|theirs";
             ASSERT_EQ(::chown(mailbox.c_str(), 65534, 65534), 0);
         }},
        {"read-only", linux && !superUser, [](const fs::path& mailbox) {
             fs::permissions(mailbox.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
         }},
        {"hardlink", !linux, [](const fs::path& mailbox) {
             std::ofstream(mailbox.parent_path() / "elsewhere") << "|kept";
             fs::create_hard_link(mailbox.parent_path() / "elsewhere", mailbox);
         }},
    };
    std::vector<std::pair<const Case*, pid_t>> starts;
    for (const Case& c : cases) {
        if (!c.possible) continue;
        const fs::path folder = root / c.what;
        fs::create_directories(folder);
        c.make(folder / mailboxPath.filename());
        starts.emplace_back(&c, launch({"E01"}, {folder, root / (std::string(c.what) + ".err")}));
    }
    for (const auto& [c, pid] : starts) {
        SCOPED_TRACE(c->what);
        EXPECT_EQ(waitEnd(pid), 1);
        const std::string said = readWhole(root / (std::string(c->what) + ".err"));
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(name), std::string::npos) << said;
        fs::permissions(root / c->what, fs::perms::owner_all);
    }
    if (linux) {
        EXPECT_FALSE(fs::exists(root / "read-only" / mailboxPath.filename()));
    } else {
        EXPECT_EQ(readWhole(root / "hardlink" / "elsewhere"), "|kept");
    }
    EXPECT_EQ(countLogged("setNewCommand ( E01 )"), static_cast<int>(starts.size()));
    EXPECT_EQ(carriedOut("E01"), 0);
}

}  // namespace
}  // namespace assistant::testing
