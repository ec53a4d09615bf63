// The Debian package on this machine, as a user meets it: lintian finds no
// error, dpkg -i puts the product in place, the installed program shows its
// front panel and takes a later start's command, and dpkg -r removes every
// file it installed but its configuration files, which a purge removes, while
// the user's settings stay. It needs root (CI runs as
// root on a machine of its own) and leaves a package installed by someone else alone.
#include "desktop_fixture.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace assistant::testing {
namespace {
namespace fs = std::filesystem;

const std::string kPackage = "lumetta-q40-assistant";
const fs::path kProgramFolder = "/usr/lib/kelvodyne/Assistant";

bool isPackageInstalled() {
    return runTool({"dpkg-query", "-W", "-f=${Status}", kPackage}).out.find("install ok installed") !=
           std::string::npos;
}

// dpkg waits for nobody: another install on the machine holds its lock for a while.
ToolResult runDpkg(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"dpkg"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (;;) {
        ToolResult result = runTool(argv, {"DEBIAN_FRONTEND=noninteractive"});
        if (result.status != 2 || std::chrono::steady_clock::now() > deadline) return result;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}

class DebianPackage : public DesktopFixture {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "installing a package needs root";
        if (isPackageInstalled()) GTEST_SKIP() << kPackage << " is installed on this machine already; left alone";
        for (const char* tool : {"dpkg", "lintian", "fc-match"})
            ASSERT_TRUE(isInstalled(tool)) << tool << " is missing; ./go installs it";
        DesktopFixture::SetUp();
        const fs::path packages = root / "packages";
        const ToolResult made = runTool(
            {ASSISTANT_CPACK, "--config", std::string(ASSISTANT_BUILD_DIR) + "/CPackConfig.cmake", "-B", packages.string()});
        ASSERT_EQ(made.status, 0) << made.out;
        for (const fs::directory_entry& entry : fs::directory_iterator(packages))
            if (entry.path().extension() == ".deb") deb = entry.path();
        ASSERT_FALSE(deb.empty()) << made.out;
    }

    void TearDown() override {
        DesktopFixture::TearDown();
        if (weInstalled && isPackageInstalled()) runDpkg({"--purge", kPackage});
    }

    void stop(pid_t pid) {
        testkit::stopChild(pid, std::chrono::seconds(5));
        std::erase(started, pid);
    }

    fs::path deb;
    bool weInstalled = false;
};

std::vector<fs::path> installedFiles() {
    std::vector<fs::path> files;
    std::istringstream lines(runTool({"dpkg-query", "-L", kPackage}).out);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("/") && !fs::is_directory(fs::symlink_status(line))) files.emplace_back(line);
    return files;
}

// The package's configuration files, from its control data.
std::vector<fs::path> configurationFiles() {
    std::vector<fs::path> files;
    std::istringstream lines(runTool({"dpkg-query", "-W", "-f=${Conffiles}", kPackage}).out);
    for (std::string path, sum; lines >> path >> sum;) files.emplace_back(path);
    return files;
}

TEST_F(DebianPackage, InstallsRunsTheInstalledProgramAndRemovesEveryFileButTheUsersSettings) {
    const ToolResult lint = runTool({"lintian", "--fail-on", "error", deb.string()});
    EXPECT_EQ(lint.status, 0) << lint.out;

    const ToolResult install = runDpkg({"-i", deb.string()});
    weInstalled = install.status == 0;
    ASSERT_EQ(install.status, 0) << install.out;
    const std::vector<fs::path> files = installedFiles();
    for (const fs::path& wanted :
         {kProgramFolder / "tarvikmon", kProgramFolder / "libassistant-qt.so", kProgramFolder / "libassistant-qt-print.so",
          kProgramFolder / "tarvikmon.txt",
          fs::path("/usr/lib/kelvodyne/Parvela/Help/Printer02.chm"), fs::path("/usr/share/applications/tarvikmon.desktop"),
          fs::path("/usr/share/icons/hicolor/32x32/apps/tarvikmon.png"), kProgramFolder / "tarvikmon-fonts.conf",
          fs::path("/usr/bin/tarvikmon-launch"), fs::path("/usr/share/metainfo/com.kelvodyne.tarvikmon.metainfo.xml"),
          fs::path("/usr/share/man/man1/tarvikmon-launch.1.gz")})
        EXPECT_NE(std::find(files.begin(), files.end(), wanted), files.end()) << wanted;
    EXPECT_NE(std::find(files.begin(), files.end(), kProgramFolder / "tarvikmon-launch"), files.end());
#ifdef ASSISTANT_BRIDGE
    for (const fs::path& wanted : {kProgramFolder / "tarvikmon-bridge",
                                   fs::path("/etc/xdg/autostart/tarvikmon-bridge.desktop"),
                                   fs::path("/usr/lib/systemd/user/tarvikmon-bridge.service")})
        EXPECT_NE(std::find(files.begin(), files.end(), wanted), files.end()) << wanted;
#endif
    // Each language's program folder: its content file from the package, the programs
    // linked by the package's own scripts to those of the program folder.
    const fs::path korean = kProgramFolder.parent_path() / "languages" / "ko" / "Assistant";
    EXPECT_NE(std::find(files.begin(), files.end(), korean / "tarvikmon.txt"), files.end());
    for (const char* linked : {"tarvikmon", "tarvikmon-resident", "libassistant-qt.so", "tarvikmon-fonts.conf"})
        EXPECT_TRUE(fs::exists(korean / linked) && fs::equivalent(korean / linked, kProgramFolder / linked)) << linked;
    // The font aliases are the program's own, not every program's.
    EXPECT_TRUE(std::none_of(files.begin(), files.end(), [](const fs::path& file) {
        return file.string().rfind("/etc/fonts/", 0) == 0;
    }));

    // The installed program, started in place as the menu entry starts it.
    appFolder = kProgramFolder;
    name = "tarvikmon-launch";  // it starts the program in the folder that the bridge's starts share
    executable = appFolder / name;
    const pid_t resident = launch({});
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    EXPECT_TRUE(waitShown("frmMain", content().defaultTitle));
    const fs::path settings = root / "config" / "Kelvodyne" / "user.reg";
    clickControl(*panel, frmMainDesign(), "chkDontShow");
    ASSERT_TRUE(waitFor([&] { return readWhole(settings).find("\"ShowCard\"=dword:00000000") != std::string::npos; }))
        << readWhole(settings);

    const ConditionEntry& condition = conditionOf(content(), "ERR_PAPER_OUT");
    EXPECT_EQ(runToEnd({std::string(condition.matchText)}), 0);
    EXPECT_TRUE(waitTrace({{"pid", std::to_string(resident)},
                           {"window", "frmError"},
                           {"event", "shown"},
                           {"title", std::string(condition.title)}}));
    screenshot("installed-program-with-a-pop-up");
    stop(resident);

    // Removing leaves only the configuration files that an administrator may have
    // changed, as Debian does; purging removes them too. Neither touches the user's settings.
    const std::string settingsBefore = readWhole(settings);
    const std::vector<fs::path> conffiles = configurationFiles();
    const ToolResult removal = runDpkg({"-r", kPackage});
    ASSERT_EQ(removal.status, 0) << removal.out;
    for (const fs::path& file : files) {
        const bool kept = std::find(conffiles.begin(), conffiles.end(), file) != conffiles.end();
        EXPECT_EQ(fs::exists(fs::symlink_status(file)), kept) << file;
    }
    EXPECT_FALSE(fs::exists(kProgramFolder.parent_path()));
    const ToolResult purge = runDpkg({"--purge", kPackage});
    ASSERT_EQ(purge.status, 0) << purge.out;
    for (const fs::path& file : conffiles) EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << file;
    EXPECT_EQ(readWhole(settings), settingsBefore);
}

}  // namespace
}  // namespace assistant::testing
