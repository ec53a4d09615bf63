// The headless program's own hand-off cases: long batches, their order and the
// marker's lock seen from outside, and an executable replaced under the resident.
// What every build shares is in tests/programs.
#include "program_fixture.h"
#include "test_content.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <thread>

#include <fcntl.h>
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
    std::vector<std::string> commandsRun() const {
        std::vector<std::string> run;
        for (const std::string& text : logTexts())
            if (text.starts_with("              ( ")) run.push_back(text.substr(16, text.size() - 18));
        return run;
    }
    // A batch of commands "<prefix>0" to "<prefix><count - 1>", waiting for the next resident.
    void leaveInMailbox(const std::string& prefix, int count) const {
        std::ofstream mailbox(mailboxPath, std::ios::binary);
        for (int i = 0; i < count; ++i) mailbox << "|" << prefix << i;
    }
    // Whether a resident holds the instance's marker (in the test's own runtime folder).
    bool markerHeld() const {
        const std::string marker = environment.at("XDG_RUNTIME_DIR") + "/kelvodyne-assistant/marker-" + name;
        const int fd = ::open(marker.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
        ::close(fd);
        return held;
    }
};

// Every command once, and each poster's in the order it posted them.
::testing::AssertionResult eachOnceInOrder(const std::vector<std::string>& run, const std::vector<std::string>& prefixes,
                                           int each) {
    for (const std::string& prefix : prefixes) {
        int next = 0;
        for (const std::string& command : run) {
            if (!command.starts_with(prefix) || command.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
                continue;
            if (command != prefix + std::to_string(next))
                return ::testing::AssertionFailure() << command << " where " << prefix << next << " was due";
            ++next;
        }
        if (next != each) return ::testing::AssertionFailure() << prefix << ": " << next << " of " << each;
    }
    return ::testing::AssertionSuccess();
}

// Posters start one after another while the resident is still on its first,
// long batch: what they post runs after that batch, each poster's in its order.
TEST_F(HandOff, PostersDuringTheFirstBatchRunAfterItInTheOrderTheyPosted) {
    leaveInMailbox("F", 20000);
    const pid_t resident = launch({});
    ASSERT_TRUE(waitFor([&] { return markerHeld(); }));
    std::vector<std::thread> posters;
    std::vector<std::string> prefixes;
    for (int poster = 0; poster < 6; ++poster) {
        prefixes.push_back("P" + std::to_string(poster) + ".");
        posters.emplace_back([this, prefix = prefixes.back()] {
            for (int i = 0; i < 15; ++i) EXPECT_EQ(waitExit(launch({prefix + std::to_string(i)})), 0);
        });
    }
    for (std::thread& poster : posters) poster.join();
    ASSERT_TRUE(waitFor([&] { return commandsRun().size() == 20000 + 1 + 6 * 15; }, std::chrono::seconds(30)));
    const std::vector<std::string> run = commandsRun();
    EXPECT_TRUE(eachOnceInOrder(run, {"F"}, 20000));
    EXPECT_TRUE(eachOnceInOrder(run, prefixes, 15));
    const auto ownCommand = std::find(run.begin(), run.end(), "");
    EXPECT_TRUE(std::all_of(run.begin(), ownCommand, [](const std::string& c) { return c.starts_with("F"); }))
        << "nothing posted since runs inside the first batch";
    EXPECT_EQ(waitExit(resident, std::chrono::milliseconds(0)), std::nullopt);
}

// A start that finds the marker the moment the resident holds it posts after
// the resident's own command: a clear never comes before its condition.
TEST_F(HandOff, TheCommandOfTheStartThatBecomesResidentRunsFirst) {
    writeContent(contentWithFillers(32000));  // a long read of the content file
    launch({"E01"});
    ASSERT_TRUE(waitFor([&] { return markerHeld(); }, std::chrono::seconds(10)));
    EXPECT_EQ(runToEnd({"CLR01"}), 0);
    ASSERT_TRUE(waitFor([&] { return commandsRun().size() == 2; }));
    EXPECT_EQ(commandsRun(), (std::vector<std::string>{"E01", "CLR01"}));
    EXPECT_TRUE(waitFor([&] { return traceHas({{"window", "frmError"}, {"event", "unloaded"}}); }));
}

// 16,000 commands against the largest table last longer than the idle time:
// the batch runs to its end and the resident's own empty command shows the panel.
TEST_F(HandOff, ABatchLongerThanTheIdleTimeRunsToItsEnd) {
    // Each filler's match text begins with Z: a command full of them is slow to scan.
    const std::string command = "ZZ C";
    writeContent(contentWithFillers(32767 - 4));
    leaveInMailbox(command, 16000);
    const pid_t resident = launch({});
    std::optional<int> ended;
    EXPECT_TRUE(waitFor([&] { return (ended = waitExit(resident, std::chrono::milliseconds(0))) || shown("frmMain", "Welcome"); },
                        std::chrono::seconds(90)));
    EXPECT_EQ(ended, std::nullopt) << "it ended before the batch was run";
    EXPECT_TRUE(eachOnceInOrder(commandsRun(), {command}, 16000));
}

// Killed in the middle of a batch, the resident leaves the rest on disk; the
// next one runs it first, and nothing twice.
TEST_F(HandOff, AResidentKilledInTheMiddleOfABatchLeavesTheRestToTheNextOne) {
    leaveInMailbox("K", 20000);
    const pid_t resident = launch({"first"});
    ASSERT_TRUE(waitFor([&] { return !commandsRun().empty(); }));
    ::kill(resident, SIGKILL);
    EXPECT_EQ(waitExit(resident), 128 + SIGKILL);
    const std::size_t before = commandsRun().size();
    ASSERT_LT(before, 20000u) << "the batch had run before the kill";
    launch({"second"});
    ASSERT_TRUE(waitFor([&] { return countLogged("              ( second )") == 1; }, std::chrono::seconds(30)));
    std::vector<std::string> run = commandsRun();
    // The command in hand at the kill may stand in the log of both: the first
    // logged it and ended before it noted it as run.
    if (const auto again = std::adjacent_find(run.begin(), run.end()); again != run.end()) run.erase(again);
    EXPECT_TRUE(eachOnceInOrder(run, {"K"}, 20000));
    EXPECT_EQ(std::count(run.begin(), run.end(), "first"), 1);
    EXPECT_EQ(run.back(), "second");
    EXPECT_FALSE(std::filesystem::exists(root / (name + "-batch.tmp")));
    EXPECT_FALSE(std::filesystem::exists(root / (name + "-ran.tmp")));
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

}  // namespace
}  // namespace assistant::testing
