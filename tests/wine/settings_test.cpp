// The ShowCard setting of the Windows program lives in the session's registry,
// where Wine's own reg tool puts it and reads it back.
#include "process/test_content.h"
#include "wine/wine_program_fixture.h"

#include <csignal>
#include <filesystem>

namespace assistant::testing {
namespace {

constexpr const char* kKey = "HKCU\\Software\\Kelvodyne\\Tarvik\\TARVIKMON";

class WineSettings : public WineProgramFixture {
protected:
    void SetUp() override {
        WineProgramFixture::SetUp();
        writeContent(kContent);
    }
    void TearDown() override {
        runTool({"reg", "delete", kKey, "/v", "ShowCard", "/f"});
        WineProgramFixture::TearDown();
    }
};

// Each case is set with reg, then a card arrives at a resident of its own.
TEST_F(WineSettings, ACardShowsUnlessShowCardIsTheNumberZero) {
    struct Case {
        std::vector<std::string> set;  // reg arguments after the key
        bool shows;
    };
    const std::vector<Case> cases = {
        {{"/v", "ShowCard", "/t", "REG_DWORD", "/d", "0", "/f"}, false},
        {{"/v", "ShowCard", "/t", "REG_DWORD", "/d", "5", "/f"}, true},
        {{"/v", "ShowCard", "/t", "REG_SZ", "/d", "0", "/f"}, true},
        {{"/v", "SHOWCARD", "/t", "REG_DWORD", "/d", "0", "/f"}, false},
        {{"/v", "ShowCard", "/t", "REG_BINARY", "/d", "00000000", "/f"}, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::vector<std::string> command = {"reg", "add", kKey};
        command.insert(command.end(), cases[i].set.begin(), cases[i].set.end());
        runTool(command);
        std::filesystem::remove(tracePath);
        const std::string code = "CARD" + std::to_string(i);
        const pid_t resident = launch({code});
        ASSERT_TRUE(waitFor([&] { return countLogged("              ( " + code + " )") == 1; },
                            std::chrono::seconds(20)));
        // Commands run in order: once the next one shows, the card's outcome is in the trace.
        EXPECT_EQ(runToEnd({"E01"}), 0);
        ASSERT_TRUE(waitFor([&] { return traceHas({{"window", "frmError"}, {"slot", "1"}, {"event", "shown"}}); }));
        EXPECT_EQ(traceHas({{"window", "frmError"}, {"slot", "2"}, {"event", "shown"}}), cases[i].shows) << i;
        // The next case needs a resident of its own, which reads the key afresh.
        ::kill(resident, SIGKILL);
        waitExit(resident);
    }
}

}  // namespace
}  // namespace assistant::testing
