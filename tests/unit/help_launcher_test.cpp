/*
 * Checks how the path of the help file is built and what the viewer and the log receive. The path
 * goes up from the program's folder with ".." and is passed on unresolved, and a topic is joined
 * to it by "::/".
 */
#include "services/help_launcher.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

namespace assistant {
namespace {

class HelpLauncher : public ::testing::Test {
protected:
    static constexpr const char* kAppFolder = "C:\\Apps\\Assistant\\";
    static constexpr const char* kHelpFile = "C:\\Apps\\Assistant\\..\\Parvela\\Help\\Printer02.chm";
    testing::FakeServices sys;
    // Built from sys, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    const Program program{sys, takeProgramLocation(sys)};
};

TEST_F(HelpLauncher, TheViewerGetsThePathAndTheTopicUnchanged) {
    struct Case {
        const char* topic;
        std::string target;
    };
    const std::string file = kHelpFile;
    // Nothing in a topic is tidied or escaped: the slash of "/ink.htm" follows the joining one and
    // gives "://ink.htm" after the first colon, and a blank or "#" stays as it is.
    for (const Case& c : {Case{"", file}, Case{"ink.htm", file + "::/ink.htm"}, Case{"/ink.htm", file + ":://ink.htm"},
                          Case{"a b/c.htm#x", file + "::/a b/c.htm#x"}}) {
        SCOPED_TRACE(c.topic);
        sys.helpTargets.clear();
        showHelp(program, kAppFolder, c.topic);
        EXPECT_EQ(sys.helpTargets, std::vector<std::string>{c.target});
    }
}

TEST_F(HelpLauncher, TheLogShowsThePathWithoutTheTopic) {
    sys.enableLog();
    showHelp(program, kAppFolder, "ink.htm");
    EXPECT_EQ(sys.logTexts(), std::vector<std::string>{kHelpFile});
}

TEST_F(HelpLauncher, ThePathFollowsThePlatformsSeparator) {
    sys.separator = '/';
    EXPECT_EQ(helpFilePath(sys, "/opt/assistant/"), "/opt/assistant/../Parvela/Help/Printer02.chm");
}

}  // namespace
}  // namespace assistant
