#include "program_fixture.h"
#include "test_content.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace assistant::testing {
namespace {

class HandOff : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        writeContent(kContent);
    }
    pid_t startResident(const std::vector<std::string>& arguments = {}) {
        const pid_t pid = launch(arguments);
        EXPECT_TRUE(waitFor([&] { return countLogged("Start Assistant") >= 1 && !logTexts().empty() &&
                                         logTexts().back().rfind("              ( ", 0) == 0; }))
            << "the resident instance did not carry its first command out";
        return pid;
    }
    bool shown(const std::string& window, const std::string& title) {
        return traceHas({{"window", window}, {"event", "shown"}, {"title", title}});
    }
};

TEST_F(HandOff, ALaterStartHandsItsCommandOverAndEnds) {
    startResident();
    ASSERT_TRUE(waitFor([&] { return shown("frmMain", "Welcome"); }));
    EXPECT_EQ(runToEnd({"E01", "G:\\"}), 0);
    EXPECT_TRUE(waitFor([&] { return shown("frmError", "Paper out"); }));
    EXPECT_EQ(countLogged("Start Assistant"), 1);
    EXPECT_EQ(countLogged("setNewCommand ( E01 G:\\ )"), 1);
    EXPECT_TRUE(traceHas({{"window", "frmError"}, {"slot", "1"}, {"event", "shown"}, {"text", "Load paper.\r\n"}}));
}

TEST_F(HandOff, StartsInQuickSuccessionAreAllCarriedOutInOrder) {
    startResident({"first"});
    for (int i = 0; i < 10; ++i) EXPECT_EQ(runToEnd({"CMD" + std::to_string(i)}), 0);
    ASSERT_TRUE(waitFor([&] { return countLogged("              ( CMD9 )") == 1; }));
    std::vector<std::string> order;
    for (const std::string& text : logTexts())
        if (text.rfind("              ( CMD", 0) == 0) order.push_back(text);
    ASSERT_EQ(order.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(order[i], "              ( CMD" + std::to_string(i) + " )");
}

TEST_F(HandOff, ConcurrentPostersLoseNothingAndDoubleNothing) {
    startResident({"first"});
    std::vector<pid_t> posters;
    for (int i = 0; i < 24; ++i) posters.push_back(launch({"P" + std::to_string(i)}));
    for (const pid_t pid : posters) EXPECT_EQ(waitExit(pid), 0);
    EXPECT_TRUE(waitFor([&] {
        for (int i = 0; i < 24; ++i)
            if (countLogged("              ( P" + std::to_string(i) + " )") != 1) return false;
        return true;
    })) << "every command exactly once";
    EXPECT_EQ(countLogged("Start Assistant"), 1);
}

TEST_F(HandOff, StartsAtTheSameMomentMakeOneResidentInstance) {
    std::vector<pid_t> starts;
    for (int i = 0; i < 8; ++i) starts.push_back(launch({"S" + std::to_string(i)}));
    EXPECT_TRUE(waitFor([&] {
        for (int i = 0; i < 8; ++i)
            if (countLogged("              ( S" + std::to_string(i) + " )") != 1) return false;
        return true;
    }));
    EXPECT_EQ(countLogged("Start Assistant"), 1);
    int running = 0;
    for (const pid_t pid : starts) running += !waitExit(pid, std::chrono::milliseconds(2000)).has_value();
    EXPECT_EQ(running, 1) << "all but the resident instance end";
}

TEST_F(HandOff, AKilledResidentLeavesNothingThatStopsTheNextStart) {
    const pid_t resident = startResident();
    ::kill(resident, SIGKILL);
    EXPECT_EQ(waitExit(resident), 128 + SIGKILL);
    launch({"E01"});
    EXPECT_TRUE(waitFor([&] { return countLogged("Start Assistant") == 2 && shown("frmError", "Paper out"); }));
}

TEST_F(HandOff, AMailboxLeftFromAnEarlierRunIsTakenWithTheFirstCommand) {
    std::ofstream(mailboxPath, std::ios::binary) << "|D01";
    startResident({"E01"});
    EXPECT_TRUE(waitFor([&] { return shown("frmError", "Paper out") && shown("frmError", "Printer disconnected"); }));
    EXPECT_EQ(countLogged("getNewCommand ( |D01|E01 )"), 1);
    EXPECT_FALSE(std::filesystem::exists(mailboxPath));
}

TEST_F(HandOff, AnIdleInstanceEndsItselfAndAPopUpClosedByItsWordEndsItLater) {
    const pid_t resident = launch({"E01"});
    ASSERT_TRUE(waitFor([&] { return shown("frmError", "Paper out"); }));
    EXPECT_EQ(runToEnd({"CLR01"}), 0);
    EXPECT_TRUE(waitFor([&] { return traceHas({{"window", "frmError"}, {"event", "unloaded"}}); }));
    EXPECT_EQ(waitExit(resident, std::chrono::seconds(10)), 0);
    EXPECT_EQ(countLogged("End Assistant"), 1);
    EXPECT_EQ(countLogged(std::string(47, '-')), 1);
    EXPECT_TRUE(traceHas({{"event", "exit"}, {"code", "0"}, {"pid", std::to_string(resident)}}));
}

// Each later start posts from a folder of its own, in which something that is
// not a mailbox it may write holds the mailbox's name.
TEST_F(HandOff, ALaterStartWhosePostGivesUpFailsWithOneLineSayingWhy) {
    namespace fs = std::filesystem;
    startResident();
    const bool superUser = ::geteuid() == 0;
    struct Case {
        const char* what;
        bool possible;
        std::function<void(const fs::path& mailbox)> make;
    };
    const Case cases[] = {
        {"symlink", true, [](const fs::path& mailbox) { fs::create_symlink("elsewhere", mailbox); }},
        {"fifo", true, [](const fs::path& mailbox) { ASSERT_EQ(::mkfifo(mailbox.c_str(), 0600), 0); }},
        {"folder", true, [](const fs::path& mailbox) { fs::create_directory(mailbox); }},
        {"foreign", superUser, [](const fs::path& mailbox) {
             std::ofstream(mailbox) << "|theirs";
             ASSERT_EQ(::chown(mailbox.c_str(), 65534, 65534), 0);
         }},
        {"read-only", !superUser, [](const fs::path& mailbox) {
             fs::permissions(mailbox.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
         }},
    };
    std::vector<std::pair<const Case*, pid_t>> starts;
    for (const Case& c : cases) {
        if (!c.possible) continue;
        const fs::path folder = root / c.what;
        fs::create_directories(folder);
        c.make(folder / (name + ".tmp"));
        starts.emplace_back(&c, launch({"E01"}, {folder, root / (std::string(c.what) + ".err")}));
    }
    for (const auto& [c, pid] : starts) {
        SCOPED_TRACE(c->what);
        EXPECT_EQ(waitExit(pid), 1);
        const std::string said = readWhole(root / (std::string(c->what) + ".err"));
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(name + ".tmp"), std::string::npos) << said;
        fs::permissions(root / c->what, fs::perms::owner_all);
    }
    EXPECT_FALSE(fs::exists(root / "read-only" / (name + ".tmp")));
    EXPECT_EQ(countLogged("setNewCommand ( E01 )"), static_cast<int>(starts.size()));
    EXPECT_EQ(countLogged("              ( E01 )"), 0);
}

// An update or an uninstall replaces or removes the file while the resident runs.
TEST_F(HandOff, TheResidentKeepsItsNameWhenItsExecutableIsReplacedOrRemoved) {
    const std::filesystem::path exe = appFolder / name;
    const std::filesystem::path copy = root / "copy";
    startResident();
    std::filesystem::copy_file(exe, copy);
    std::filesystem::remove(exe);
    std::filesystem::copy_file(copy, exe);
    EXPECT_EQ(runToEnd({"E01"}), 0);
    EXPECT_TRUE(waitFor([&] { return shown("frmError", "Paper out"); })) << "the replaced file's post is taken";
    std::filesystem::remove(exe);
    std::filesystem::rename(copy, appFolder / "other");
    act("close frmMain");
    act("close frmError:1");
    EXPECT_TRUE(waitFor([&] { return countLogged("End Assistant") == 1; })) << "the log is still found";
}

TEST_F(HandOff, ABadContentFileFailsTheStartAndTheNextGoodStartBecomesResident) {
    writeContent("only\r\na few\r\nlines\r\n");
    EXPECT_EQ(runToEnd({"E01"}), 1);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{std::string(45, '='), "Start Assistant"}));
    writeContent(kContent);
    launch({"E01"});
    EXPECT_TRUE(waitFor([&] { return shown("frmError", "Paper out"); }));
}

}  // namespace
}  // namespace assistant::testing
