// The same commands give the same windows on every build: the window trace,
// without process ids, is one list for all three programs.
#include "programs/program_suite.h"

#include <fstream>

namespace assistant::testing {
namespace {

std::string describe(const std::vector<TraceEvent>& events) {
    std::string text;
    for (const TraceEvent& event : events) {
        for (const auto& [key, value] : event) text += key + "=" + value + " ";
        text += "\n";
    }
    return text;
}

TEST_P(ProgramSuite, TheSameCommandsShowTheSameWindowsInTheSameOrder) {
    launch({"E01"});
    ASSERT_TRUE(eventually([&] { return shown("frmError", "Paper out"); }));
    // A condition of each kind, one again while its pop-up is up, and one closed by its word.
    for (const char* command : {"D01", "CARD", "E01", "CLR01"}) {
        EXPECT_EQ(runToEnd({command}), 0) << command;
        EXPECT_TRUE(eventually([&] { return carriedOut(command) >= 1; })) << command;
    }
    EXPECT_TRUE(eventually([&] { return traceHas({{"window", "frmError"}, {"event", "unloaded"}}); }));
    const std::vector<TraceEvent> expected = {
        {{"window", "frmTimer"}, {"event", "loaded"}},
        {{"window", "frmError"}, {"slot", "1"}, {"event", "loaded"}},
        {{"window", "frmError"}, {"slot", "1"}, {"event", "shown"}, {"title", "Paper out"}, {"text", "Load paper.\r\n"}},
        {{"window", "frmError"}, {"slot", "3"}, {"event", "loaded"}},
        {{"window", "frmError"}, {"slot", "3"}, {"event", "shown"}, {"title", "Printer disconnected"},
         {"text", "Check the cable.\r\n"}},
        {{"window", "frmError"}, {"slot", "2"}, {"event", "loaded"}},
        {{"window", "frmError"}, {"slot", "2"}, {"event", "shown"}, {"title", "Memory card inserted"},
         {"text", "A card is in the slot.\r\n"}},
        {{"window", "frmError"}, {"slot", "1"}, {"event", "hidden"}},
        {{"window", "frmError"}, {"slot", "1"}, {"event", "unloaded"}},
    };
    const std::vector<TraceEvent> seen = windowEvents();
    EXPECT_EQ(seen, expected) << describe(seen);
}

// Only the first line of a batch is taken: what follows a line end is not a command.
TEST_P(ProgramSuite, WhatFollowsTheFirstLineOfAMailboxIsNotCarriedOut) {
    std::ofstream(mailboxPath, std::ios::binary) << "|D01\r\n|E01";
    startResident();
    EXPECT_TRUE(eventually([&] { return shown("frmError", "Printer disconnected"); }));
    EXPECT_EQ(carriedOut("D01"), 1);
    EXPECT_EQ(carriedOut("E01"), 0);
    EXPECT_FALSE(shown("frmError", "Paper out"));
}

}  // namespace
}  // namespace assistant::testing
