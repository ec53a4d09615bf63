// Batches whole and in their order on every build: posters during the first
// batch, the resident's own command before those of the starts that find it, and
// a resident killed in the middle of a batch.
#include "programs/program_suite.h"
#include "process/test_content.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <thread>

namespace assistant::testing {
namespace {

namespace fs = std::filesystem;


class BatchOrder : public ProgramSuite {
protected:
    bool pollWindowLoaded() const { return traceHas({{"window", "frmTimer"}, {"event", "loaded"}}); }
    // Long enough that ticks come while the first batch runs, on every build.
    int longBatch() const { return build().kind == BuildKind::Windows ? 5000 : 20000; }
    // A file beside the mailbox: "<name>-batch.tmp" beside "<name>.tmp", scoped alike.
    fs::path besideMailbox(const std::string& what) const {
        return mailboxPath.parent_path() / (name + what + mailboxPath.filename().string().substr(name.size()));
    }
};

// Posters start one after another while the resident is still on its first,
// long batch: what they post runs after that batch, each poster's in its order.
TEST_P(BatchOrder, PostersDuringTheFirstBatchRunAfterItInTheOrderTheyPosted) {
    const int waiting = longBatch();
    leaveInMailbox("F", waiting);
    const pid_t resident = launch({});
    ASSERT_TRUE(eventually([&] { return pollWindowLoaded(); }));
    std::vector<std::thread> posters;
    std::vector<std::string> prefixes;
    for (int poster = 0; poster < 6; ++poster) {
        prefixes.push_back("P" + std::to_string(poster) + ".");
        posters.emplace_back([this, prefix = prefixes.back()] {
            for (int i = 0; i < 15; ++i) EXPECT_EQ(waitEnd(launch({prefix + std::to_string(i)})), 0);
        });
    }
    for (std::thread& poster : posters) poster.join();
    ASSERT_TRUE(eventually([&] { return commandsRun().size() == static_cast<std::size_t>(waiting + 1 + 6 * 15); },
                           std::chrono::seconds(30)));
    const std::vector<std::string> run = commandsRun();
    EXPECT_TRUE(eachOnceInOrder(run, {"F"}, waiting));
    EXPECT_TRUE(eachOnceInOrder(run, prefixes, 15));
    const auto ownCommand = std::find(run.begin(), run.end(), "");
    EXPECT_TRUE(std::all_of(run.begin(), ownCommand, [](const std::string& c) { return c.starts_with("F"); }))
        << "nothing posted since runs inside the first batch";
    EXPECT_EQ(waitExit(resident, std::chrono::milliseconds(0)), std::nullopt);
}

// A start that comes the moment the resident takes its name posts after the
// resident's own command: a clear never comes before its condition.
TEST_P(BatchOrder, TheCommandOfTheStartThatBecomesResidentRunsFirst) {
    writeContent(contentWithFillers(32000));  // a long read of the content file
    launch({"E01"});
    ASSERT_TRUE(eventually([&] { return pollWindowLoaded(); }));
    EXPECT_EQ(runToEnd({"CLR01"}), 0);
    ASSERT_TRUE(eventually([&] { return commandsRun().size() == 2; }));
    EXPECT_EQ(commandsRun(), (std::vector<std::string>{"E01", "CLR01"}));
    EXPECT_TRUE(eventually([&] { return traceHas({{"window", "frmError"}, {"event", "unloaded"}}); }));
}

// Killed in the middle of a batch, the resident leaves the rest on disk; the
// next one runs it first, and the log shows every command once.
TEST_P(BatchOrder, AResidentKilledInTheMiddleOfABatchLeavesTheRestToTheNextOne) {
    const int waiting = longBatch();
    leaveInMailbox("K", waiting);
    const pid_t resident = launch({"first"});
    ASSERT_TRUE(eventually([&] { return !commandsRun().empty(); }));
    ::kill(resident, SIGKILL);
    EXPECT_EQ(waitEnd(resident), 128 + SIGKILL);
    ASSERT_LT(commandsRun().size(), static_cast<std::size_t>(waiting)) << "the batch had run before the kill";
    launch({"second"});
    ASSERT_TRUE(eventually([&] { return carriedOut("second") == 1; }, std::chrono::seconds(30)));
    const std::vector<std::string> run = commandsRun();
    EXPECT_TRUE(eachOnceInOrder(run, {"K"}, waiting)) << "the command in hand at the kill too";
    EXPECT_EQ(std::count(run.begin(), run.end(), "first"), 1);
    EXPECT_EQ(run.back(), "second");
    EXPECT_FALSE(fs::exists(besideMailbox("-batch")));
    EXPECT_FALSE(fs::exists(besideMailbox("-ran")));
}

ASSISTANT_ON_EVERY_BUILD(BatchOrder);

}  // namespace
}  // namespace assistant::testing
