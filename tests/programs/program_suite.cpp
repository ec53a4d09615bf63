/*
 * Prepares a screen, a user and an environment to suit the build under test, and reads results
 * back from the log and the window trace. SetUp fills the environment that later launches use, so
 * a test changes it only afterwards. The log helpers share one line shape, fourteen blanks and the
 * command in brackets, which marks a command as carried out.
 */
#include "programs/program_suite.h"

#include "process/test_content.h"

#ifdef ASSISTANT_WINE_LOADER
#include "e2e_windows/wine_prefix.h"
#endif

namespace assistant::testing {
namespace fs = std::filesystem;

ProgramSuite::ProgramSuite() : ProgramFixture(GetParam().program, true) {}

void ProgramSuite::SetUp() {
    ProgramFixture::SetUp();
    writeContent(kContent);
    if (build().onScreen()) {
        x = std::make_unique<XServer>(1024, 768, root / "xvfb.log");
        environment["DISPLAY"] = x->display();
        user_ = screenUser(*x);
    } else {
        user_ = headlessUser(inputPath);
    }
    if (build().kind == BuildKind::Desktop) {
        environment["QT_QPA_PLATFORM"] = "xcb";
        environment["QT_FONT_DPI"] = "96";
        environment["QT_SCALE_FACTOR"] = "1";
        environment["QT_SCREEN_SCALE_FACTORS"] = "";
        // The desktop build keeps a mailbox per display.
        mailboxPath = root / (name + "@x:" + x->display() + ".tmp");
    }
    // Comes last so that the wineserver is started with DISPLAY already in its environment.
    if (build().kind == BuildKind::Windows) setUpWine();
}

void ProgramSuite::setUpWine() {
#ifdef ASSISTANT_WINE_LOADER
    const fs::path prefix = root / "prefix";
    environment["WINEPREFIX"] = prefix.string();
    environment["WINEDLLOVERRIDES"] = kWineDllOverrides;
    environment["WINEDEBUG"] = "-all";
    environment["LANG"] = environment["LC_ALL"] = "en_US.UTF-8";
    launcher = {ASSISTANT_WINE_LOADER};
    std::string why;
    ASSERT_TRUE(makeWinePrefix(prefix, why)) << why;
    // One wineserver for the whole test, so that each start is quick.
    ASSERT_EQ(runWine({"wineserver", "-p"}, environment, root / "wineserver.log"), 0);
#endif
}

void ProgramSuite::TearDown() {
#ifdef ASSISTANT_WINE_LOADER
    // Before the prefix goes with the test's folder: the wineserver is found by it.
    if (build().kind == BuildKind::Windows) {
        // Started with -p, the server would outlive its last client, so -k ends it and -w waits
        // until it is gone.
        runWine({"wineserver", "-k"}, environment, root / "wineserver-end.log");
        runWine({"wineserver", "-w"}, environment, root / "wineserver-end.log");
    }
#endif
    ProgramFixture::TearDown();
    // The user was made from the screen, so it goes first.
    user_.reset();
    x.reset();
}

pid_t ProgramSuite::startResident(const std::vector<std::string>& arguments) {
    const pid_t pid = launch(arguments);
    EXPECT_TRUE(eventually([&] {
        const std::vector<std::string> texts = logTexts();
        // The newest entry must be a carried-out line; the start line alone is logged too early to
        // count.
        return countLogged("Start Assistant") >= 1 && !texts.empty() && texts.back().rfind("              ( ", 0) == 0;
    })) << "the resident instance did not carry its first command out";
    return pid;
}

bool ProgramSuite::shown(const std::string& window, const std::string& title) const {
    return traceHas({{"window", window}, {"event", "shown"}, {"title", title}});
}

// The closing bracket keeps P1 from matching the line of P10.
int ProgramSuite::carriedOut(const std::string& command) const { return countLogged("              ( " + command + " )"); }

bool ProgramSuite::eachCarriedOutOnce(const std::string& prefix, int count) const {
    // For "P" and 16 this checks P0 to P15; a missing command fails it just as a doubled one does.
    for (int i = 0; i < count; ++i)
        if (carriedOut(prefix + std::to_string(i)) != 1) return false;
    return true;
}

std::vector<TraceEvent> ProgramSuite::windowEvents() const {
    std::vector<TraceEvent> events;
    for (TraceEvent event : trace()) {
        if (!event.count("window")) continue;  // a process's exit, which may come before or after
        event.erase("pid");
        events.push_back(std::move(event));
    }
    return events;
}

ASSISTANT_ON_EVERY_BUILD(ProgramSuite);

}  // namespace assistant::testing
