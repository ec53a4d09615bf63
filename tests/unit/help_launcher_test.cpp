#include "services/help_launcher.h"
#include "support/windows_fixture.h"

namespace assistant {
namespace {

class HelpLauncher : public testing::WindowsFixture {};

TEST_F(HelpLauncher, TheViewerGetsThePathAndTheTopicUnchanged) {
    struct Case {
        const char* topic;
        std::string target;
    };
    const std::string file = kHelpFile;
    for (const Case& c : {Case{"", file}, Case{"ink.htm", file + "::/ink.htm"}, Case{"/ink.htm", file + ":://ink.htm"},
                          Case{"a b/c.htm#x", file + "::/a b/c.htm#x"}}) {
        SCOPED_TRACE(c.topic);
        sys.helpTargets.clear();
        showHelp(state, c.topic);
        EXPECT_EQ(sys.helpTargets, std::vector<std::string>{c.target});
    }
}

TEST_F(HelpLauncher, TheLogShowsThePathWithoutTheTopic) {
    sys.enableLog();
    showHelp(state, "ink.htm");
    EXPECT_EQ(sys.logTexts(), std::vector<std::string>{kHelpFile});
}

TEST_F(HelpLauncher, ThePathFollowsThePlatformsSeparator) {
    sys.separator = '/';
    state.appFolder = "/opt/assistant/";
    EXPECT_EQ(helpFilePath(state), "/opt/assistant/../Parvela/Help/Printer02.chm");
}

}  // namespace
}  // namespace assistant
