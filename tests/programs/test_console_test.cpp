// The test console starts the program's own executable with a condition's match
// text and "G:\" as they stand, so a code with a blank or a quote reaches the
// interpreter as the content file spells it.
#include "programs/program_suite.h"

#include <csignal>

namespace assistant::testing {
namespace {

// A content file whose first condition, the console's first row, has this code.
std::string contentWithCode(const std::string& code) {
    return "Console test content\r\nClose\r\nPrinter Help\r\nAssistant\r\nDon't show on card insertion\r\n"
           "Click here for more detail...\r\n-\r\nWelcome\r\nPoint at a part of the printer.\r\n[end]\r\n"
           "1\r\n12, 12, 600, 600\r\ndisplay.htm\r\nDisplay\r\nThe display.\r\n[end]\r\n"
           "1\r\n"
           "e\r\n1\r\n" + code + "\r\ne01.htm\r\nConsole condition\r\nRaised from the console.\r\n[end]\r\n";
}

TEST_P(ProgramSuite, TheTestConsoleStartsTheProgramWithTheCodeAndTheDriveAsTheyStand) {
    for (const std::string code : {"Paper Jam", "say \"hi\""}) {
        SCOPED_TRACE(code);
        writeContent(contentWithCode(code));
        const TraceEvent panel{{"window", "frmMain"}, {"event", "shown"}}, console{{"window", "frmTest"}, {"event", "shown"}},
            popUp{{"window", "frmError"}, {"event", "shown"}, {"title", "Console condition"}};
        const int panels = traceCount(panel), consoles = traceCount(console), popUps = traceCount(popUp);
        std::filesystem::remove(inputPath);  // the next resident reads its input from the start
        const pid_t resident = launch({});
        ASSERT_TRUE(eventually([&] { return traceCount(panel) > panels; }));
        ASSERT_TRUE(user().doubleClick("frmMain"));
        ASSERT_TRUE(eventually([&] { return traceCount(console) > consoles; }));
        ASSERT_TRUE(user().select("frmTest", "lstErrors", 0));
        EXPECT_TRUE(eventually([&] { return countLogged("setNewCommand ( " + code + " G:\\ )") == 1; }))
            << "the later start's command line";
        EXPECT_TRUE(eventually([&] { return traceCount(popUp) > popUps; })) << "its pop-up";
        ::kill(resident, SIGKILL);
        waitEnd(resident);
    }
}

}  // namespace
}  // namespace assistant::testing
