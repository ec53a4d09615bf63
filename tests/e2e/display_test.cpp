// The desktop program where no display can be opened: it ends as a failed start
// does (non-zero, one line on standard error that names the display) instead of
// aborting inside the window library, and leaves nothing that a later start meets.
#include "desktop_fixture.h"

#include <cstdlib>
#include <sstream>

namespace assistant::testing {
namespace {

struct MissingDisplay {
    const char* name;
    std::optional<std::string> display;  // none: DISPLAY unset
    std::string named;                   // what the line must name
    bool onRunningServer = false;        // display is a suffix to a running server's name
};

void PrintTo(const MissingDisplay& missing, std::ostream* out) { *out << missing.name; }

class NoDisplay : public ProgramFixture, public ::testing::WithParamInterface<MissingDisplay> {
protected:
    NoDisplay() : ProgramFixture(ASSISTANT_LINUX_EXE, false) {}

    void SetUp() override {
        ProgramFixture::SetUp();
        // As a user's session has it: Qt picks its platform itself.
        environment["QT_QPA_PLATFORM"] = "";
        environment["WAYLAND_DISPLAY"] = "";
        environment["XDG_SESSION_TYPE"] = "";
        const std::filesystem::path runtime = root / "runtime";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        environment["XDG_RUNTIME_DIR"] = runtime.string();
    }

    std::filesystem::path errorsPath() const { return root / "stderr.txt"; }
    std::vector<std::string> stderrLines() const {
        std::vector<std::string> lines;
        std::istringstream text(readWhole(errorsPath()));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
};

TEST_P(NoDisplay, TheStartFailsWithOneLineNamingTheDisplayAndALaterStartIsResident) {
    XServer server(640, 480, root / "xvfb.log");
    std::string named = GetParam().named;
    if (GetParam().onRunningServer) {
        named = "\"" + server.display() + *GetParam().display + "\"";
        environment["DISPLAY"] = server.display() + *GetParam().display;
    } else if (GetParam().display) {
        environment["DISPLAY"] = *GetParam().display;
    } else {
        environment.erase("DISPLAY");
        ::unsetenv("DISPLAY");  // the starts inherit the rest of this process's environment
    }
    LaunchOptions options;
    options.errors = errorsPath();
    const std::optional<int> code = waitExit(launch({"ERR_PAPER_JAM"}, options));
    ASSERT_TRUE(code);
    EXPECT_NE(*code, 0);
    EXPECT_LT(*code, 128) << "ended by a signal";
    const std::vector<std::string> lines = stderrLines();
    ASSERT_EQ(lines.size(), 1u) << readWhole(errorsPath());
    EXPECT_NE(lines[0].find(named), std::string::npos) << lines[0];

    // Nothing of the failed start stands in the way: the next start with a display becomes resident.
    environment["DISPLAY"] = server.display();
    environment["QT_QPA_PLATFORM"] = "xcb";
    launch({});
    EXPECT_TRUE(waitFor([&] { return traceHas({{"window", "frmMain"}, {"event", "shown"}}); }));
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDisplay,
                         ::testing::Values(MissingDisplay{"unset", std::nullopt, "DISPLAY"},
                                           MissingDisplay{"no_server", ":1999", "\":1999\""},
                                           MissingDisplay{"no_such_screen", ".7", "", true}),
                         [](const ::testing::TestParamInfo<MissingDisplay>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace assistant::testing
