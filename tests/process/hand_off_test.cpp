// The headless program's own hand-off cases: a batch longer than the idle time,
// and an executable replaced under the resident.
// What every build shares is in tests/programs.
#include "program_fixture.h"
#include "test_content.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <thread>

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

// 16,000 commands against the largest table last longer than the idle time:
// the batch runs to its end and the resident's own empty command shows the panel.
TEST_F(HandOff, ABatchLongerThanTheIdleTimeRunsToItsEnd) {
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
