// The program that every start runs hands a plain later start over by itself,
// with no locale and no log, and makes every other start the whole program
// beside it, which keeps the names that the start was made under.
#include "program_fixture.h"
#include "test_content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace assistant::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWholeProgram = "tarvikmon-resident";

class HandOverProgram : public ProgramFixture {
protected:
    HandOverProgram() : ProgramFixture(ASSISTANT_HEADLESS_EXE, false) {}
    void SetUp() override {
        ProgramFixture::SetUp();
        writeContent(kContent);
    }
    void startResident() {
        launch({});
        ASSERT_TRUE(waitFor([&] { return shown("frmMain", "Welcome"); }));
    }
    bool shown(const std::string& window, const std::string& title) {
        return traceHas({{"window", window}, {"event", "shown"}, {"title", title}});
    }
    std::string errorsOf(const std::vector<std::string>& arguments, int expectedCode) {
        const fs::path errors = root / "errors.txt";
        fs::remove(errors);
        EXPECT_EQ(waitExit(launch(arguments, {root, errors})), expectedCode);
        return readWhole(errors);
    }
};

// With the whole program gone, only what the hand-over program does alone still works.
TEST_F(HandOverProgram, APlainLaterStartNeedsNoWholeProgramAndAnyOtherStartFailsSayingWhy) {
    startResident();
    fs::remove(appFolder / kWholeProgram);
    EXPECT_EQ(runToEnd({" E01", "G:\\ "}), 0);
    EXPECT_TRUE(waitFor([&] { return shown("frmError", "Paper out"); }));
    EXPECT_TRUE(traceHas({{"event", "exit"}, {"code", "0"}})) << "a later start's end is in the trace";

    const auto failsSayingWhy = [&](const std::vector<std::string>& arguments) {
        const std::string said = errorsOf(arguments, 1);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(kWholeProgram), std::string::npos) << said;
    };
    failsSayingWhy({"E01\xc4"});  // a command to decode
    std::ofstream(logPath).flush();
    failsSayingWhy({"E01"});  // a line to log
}

TEST_F(HandOverProgram, ALaterStartWhosePostGivesUpFailsWithOneLineSayingWhy) {
    startResident();
    const fs::path folder = root / "elsewhere";
    fs::create_directories(folder / (name + ".tmp"));
    const fs::path errors = root / "errors.txt";
    EXPECT_EQ(waitExit(launch({"E01"}, {folder, errors})), 1);
    const std::string said = readWhole(errors);
    EXPECT_EQ(said, name + ": the command was not handed over: " + name + ".tmp is a folder\n");
}

// The first start becomes the whole program in the same process: its pid, its
// names, and the program that its test console starts are the start's own.
TEST_F(HandOverProgram, TheWholeProgramKeepsTheStartsNames) {
    const pid_t first = launch({});
    ASSERT_TRUE(waitFor([&] { return shown("frmMain", "Welcome"); }));
    EXPECT_TRUE(traceHas({{"pid", std::to_string(first)}, {"window", "frmMain"}, {"event", "shown"}}));
    std::ofstream(logPath).flush();
    EXPECT_EQ(runToEnd({"D01"}), 0);
    EXPECT_TRUE(waitFor([&] { return shown("frmError", "Printer disconnected"); }));
    EXPECT_EQ(countLogged("setNewCommand ( D01 )"), 1) << "a later start with the log on logs under the start's name";
    EXPECT_FALSE(fs::exists(appFolder / (std::string(kWholeProgram) + ".log")));

    act("dblclick frmMain -");
    ASSERT_TRUE(waitFor([&] { return traceHas({{"window", "frmTest"}, {"event", "shown"}}); }));
    act("select frmTest lstErrors 3");
    EXPECT_TRUE(waitFor([&] { return countLogged("setNewCommand ( D01 G:\\ )") == 1; }))
        << "the console starts the program under the start's name";
}

}  // namespace
}  // namespace assistant::testing
