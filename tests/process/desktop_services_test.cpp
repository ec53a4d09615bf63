/*
 * Runs a resident instance, steers it through later starts and lines in its input file, and checks
 * how it deals with the desktop around it: condition windows, the settings file, the help viewer
 * and the programs it starts. Results are read back by polling the trace, the log and files on
 * disk, because the processes work on their own time. Where a test expects a window not to appear,
 * it first waits for the effect of a later command, since an absence means nothing until the
 * earlier command has been handled.
 */
#include "program_fixture.h"
#include "test_content.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace assistant::testing {
namespace {
namespace fs = std::filesystem;

class DesktopServices : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // The base SetUp has to run first: it chooses root and writes the shipped content, which
        // this call replaces before the first launch.
        writeContent(kContent);
        // The base SetUp passes root / "config" as XDG_CONFIG_HOME, so this path belongs to the
        // test alone.
        settingsFile = root / "config" / "Kelvodyne" / "user.reg";
    }
    // Fields left out of the argument are not compared. The trace keeps past events, so true means
    // that the window was shown at some time, not that it is still open.
    bool shown(const TraceEvent& fields) {
        TraceEvent wanted = fields;
        wanted["event"] = "shown";
        return traceHas(wanted);
    }
    // A help viewer that only notes what it was handed.
    fs::path installHelpViewer() {
        const fs::path viewer = root / "viewer.sh";
        // Appending keeps one line for each call, and the quoted $1 keeps an argument with spaces
        // whole. The temporary stream closes at the end of the statement, so the script is
        // complete before it can be run.
        std::ofstream(viewer) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << (root / "viewer.txt").string() << "\"\n";
        fs::permissions(viewer, fs::perms::owner_all);
        // launch() copies the environment at each start, so this has to be set before the resident
        // is launched.
        environment["ASSISTANT_HELP_VIEWER"] = viewer.string();
        return root / "viewer.txt";
    }
    fs::path settingsFile;
};

// The children of pid that have ended and wait to be reaped.
int zombieChildren(pid_t pid) {
    int zombies = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // A process that ends while its stat is read is no child left unreaped.
        std::string stat;
        try {
            std::ifstream in(entry.path() / "stat");
            stat.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } catch (const std::exception&) {
            continue;
        }
        // The name in parentheses may itself hold spaces and parentheses, so the fields are
        // counted from the last one: "42 (a) b) Z 7" leaves " Z 7", state Z and parent 7.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        fields >> state >> parent;
        zombies += parent == pid && state == 'Z';
    }
    return zombies;
}

TEST_F(DesktopServices, EachKindOfConditionShowsInItsOwnSlotBesideTheFrontPanel) {
    launch({});
    ASSERT_TRUE(waitFor([&] {
        return shown({{"window", "frmMain"}, {"title", "Welcome"}, {"text", "Point at a part of the printer.\r\n"}});
    }));
    // Each start ends before the next begins. A timeout gives an empty optional, which differs
    // from 0 and so fails as well.
    for (const char* code : {"E01", "CARD G:\\", "D01"}) EXPECT_EQ(runToEnd({code}), 0);
    EXPECT_TRUE(waitFor([&] {
        return shown({{"window", "frmError"}, {"slot", "1"}, {"title", "Paper out"}, {"text", "Load paper.\r\n"}}) &&
               shown({{"window", "frmError"}, {"slot", "2"}, {"title", "Memory card inserted"}}) &&
               shown({{"window", "frmError"}, {"slot", "3"}, {"title", "Printer disconnected"}});
    }));
}

TEST_F(DesktopServices, ACardShowsNothingWhileTheSettingsFileSaysSo) {
    fs::create_directories(settingsFile.parent_path());
    // A comment and a line the program cannot read beside the value, as another program may leave them.
    std::ofstream(settingsFile) << "REGEDIT4\n\n; kept by hand\n[HKEY_CURRENT_USER\\Software\\Kelvodyne\\Tarvik\\TARVIKMON]\n"
                                   "\"ShowCard\"=dword:00000000\n\"Future\"=qword:0000000000000001\n";
    launch({"CARD", "G:\\"});
    ASSERT_TRUE(waitFor([&] { return countLogged("              ( CARD G:\\ )") == 1; }));
    // E01 is posted after the card command was logged. Once its window shows, a card window would
    // have had its chance, which gives the check on slot 2 its meaning.
    EXPECT_EQ(runToEnd({"E01"}), 0);
    ASSERT_TRUE(waitFor([&] { return shown({{"window", "frmError"}, {"slot", "1"}}); }));
    EXPECT_FALSE(shown({{"window", "frmError"}, {"slot", "2"}}));
}

TEST_F(DesktopServices, TickingTheBoxStoresTheChoiceForTheNextLoad) {
    launch({});
    ASSERT_TRUE(waitFor([&] { return shown({{"window", "frmMain"}}); }));
    act("check frmMain chkDontShow");
    // The file may not exist yet; readWhole then gives an empty string and the polling goes on.
    ASSERT_TRUE(waitFor([&] { return readWhole(settingsFile).find("\"ShowCard\"=dword:00000000") != std::string::npos; }));
    EXPECT_EQ(runToEnd({"CARD"}), 0);
    act("close frmMain");
    EXPECT_EQ(runToEnd({""}), 0);
    // The first empty command is the resident's own from launch({}), the second is the one just
    // posted. Waiting for both puts the check on slot 2 after the CARD command.
    ASSERT_TRUE(waitFor([&] { return countLogged("              (  )") == 2; }));
    EXPECT_FALSE(shown({{"window", "frmError"}, {"slot", "2"}}));
}

TEST_F(DesktopServices, TheHelpViewerIsHandedTheHelpFileAndTopicsExactly) {
    const fs::path handed = installHelpViewer();
    launch({});
    ASSERT_TRUE(waitFor([&] { return shown({{"window", "frmMain"}}); }));
    const std::string helpFile = appFolder.string() + "/../Parvela/Help/Printer02.chm";
    act("click frmMain printerHelp");
    // Each viewer is a process of its own: wait for the first before starting the second.
    ASSERT_TRUE(waitFor([&] { return readWhole(handed) == helpFile + "\n"; })) << readWhole(handed);
    // The point 300, 300 lies inside the test content's only feature, 12, 12, 600, 600, whose
    // topic is display.htm.
    act("move frmMain Picture1 300 300");
    act("click frmMain Picture1");
    act("click frmMain detailHyperlink");
    EXPECT_TRUE(waitFor([&] { return readWhole(handed) == helpFile + "\n" + helpFile + "::/display.htm\n"; }))
        << readWhole(handed);
    // countLogged compares whole texts, so a line that ended in the topic would not be counted and
    // the result would be 1.
    EXPECT_EQ(countLogged(helpFile), 2) << "the log line carries the path without the topic";
}

TEST_F(DesktopServices, TheTestConsoleStartsTheProgramWithAConditionsCode) {
    launch({});
    ASSERT_TRUE(waitFor([&] { return shown({{"window", "frmMain"}}); }));
    act("dblclick frmMain -");
    ASSERT_TRUE(waitFor([&] { return shown({{"window", "frmTest"}}); }));
    // Entry 0 is the first condition in the test content, E01.
    act("select frmTest lstErrors 0");
    EXPECT_TRUE(waitFor([&] { return shown({{"window", "frmError"}, {"slot", "1"}, {"title", "Paper out"}}); }));
    EXPECT_EQ(countLogged("setNewCommand ( E01 G:\\ )"), 1);
}

TEST_F(DesktopServices, ProgramsThatTheResidentStartedAreReapedWhenTheyEnd) {
    const fs::path handed = installHelpViewer();
    const pid_t resident = launch({});
    ASSERT_TRUE(waitFor([&] { return shown({{"window", "frmMain"}}); }));
    act("click frmMain printerHelp");
    act("dblclick frmMain -");
    ASSERT_TRUE(waitFor([&] { return shown({{"window", "frmTest"}}); }));
    act("select frmTest lstErrors 0");
    // Both children must have left their mark first: before they start, the count of zombies is 0
    // as well and would prove nothing.
    ASSERT_TRUE(waitFor([&] { return shown({{"window", "frmError"}, {"slot", "1"}}) && !readWhole(handed).empty(); }));
    // A child may end a little after its effect is seen, so the count is polled instead of read
    // once.
    EXPECT_TRUE(waitFor([&] { return zombieChildren(resident) == 0; }, std::chrono::seconds(3)))
        << zombieChildren(resident) << " ended children left unreaped";
}

}  // namespace
}  // namespace assistant::testing
