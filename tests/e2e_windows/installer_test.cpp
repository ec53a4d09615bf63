// The Windows installer under Wine, as a user meets it: a silent install puts
// Assistant\ and Parvela\Help\ side by side under Program Files with a
// Start-menu entry and an entry in the machine's list of programs; the
// installed program shows its front panel and takes a later start's command;
// the silent uninstall removes every installed file and that entry, and keeps
// the user's settings.
#include "wine_fixture.h"

#include <map>
#include <sstream>

namespace assistant::testing {
namespace {
namespace fs = std::filesystem;

const std::string kUninstallKey = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\lumetta-q40-assistant";
const std::string kSettingsKey = "Software\\Kelvodyne\\Tarvik\\TARVIKMON";

class WineInstaller : public WineFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_regular_file(ASSISTANT_WINDOWS_INSTALLER))
            << ASSISTANT_WINDOWS_INSTALLER << " is missing: the Windows build makes it with makensis";
        WineFixture::SetUp();
        product = prefix / "drive_c" / "Program Files" / "Kelvodyne";
        startMenuEntry = prefix / "drive_c" / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs" /
                         "Kelvo Lumetta Q40 Series Assistant.lnk";
    }

    // The values of a registry key as `wine reg query` lists them: name, type, data.
    std::map<std::string, std::string> registryKey(const std::string& key) {
        std::map<std::string, std::string> values;
        std::string output;
        if (runWine({"wine", "reg", "query", key}, &output) != 0) return values;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::size_t type = line.find("    REG_");
            if (line.rfind("    ", 0) != 0 || type == std::string::npos) continue;
            const std::size_t data = line.find("    ", type + 4);
            values[line.substr(4, type - 4)] = data == std::string::npos ? "" : line.substr(data + 4);
        }
        return values;
    }

    fs::path product, startMenuEntry;
};

TEST_F(WineInstaller, InstallsSilentlyRunsAndUninstallsKeepingTheUsersSettings) {
    ASSERT_EQ(runWine({"wine", ASSISTANT_WINDOWS_INSTALLER, "/S"}), 0);
    for (const char* file : {"Assistant/tarvikmon.exe", "Assistant/tarvikmon.txt", "Parvela/Help/Printer02.chm"})
        EXPECT_TRUE(fs::is_regular_file(product / file)) << file;
    EXPECT_EQ(readWhole(product / "Assistant" / "tarvikmon.txt"),
              readWhole(fs::path(ASSISTANT_WINDOWS_EXE).parent_path() / "tarvikmon.txt"));
    EXPECT_TRUE(fs::is_regular_file(startMenuEntry));
    std::map<std::string, std::string> entry = registryKey(kUninstallKey);
    EXPECT_EQ(entry["DisplayName"], "Kelvo Lumetta Q40 Series Assistant");
    EXPECT_EQ(entry["DisplayVersion"], "5.00.0017");
    EXPECT_EQ(entry["Publisher"], "Kelvodyne");
    EXPECT_EQ(entry["UninstallString"], "\"C:\\Program Files\\Kelvodyne\\Uninstall.exe\"");
    EXPECT_EQ(entry["QuietUninstallString"], "\"C:\\Program Files\\Kelvodyne\\Uninstall.exe\" /S");

    // The installed program, started from where the Start-menu entry starts it.
    appFolder = product / "Assistant";
    executable = appFolder / "tarvikmon.exe";
    const pid_t resident = launch({});
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    clickControl(*panel, frmMainDesign(), "chkDontShow");
    ASSERT_TRUE(waitFor([&] { return registryValue(kSettingsKey, "ShowCard") == "0x0"; }));
    const ConditionEntry& paperOut = conditionOf(content(), "ERR_PAPER_OUT");
    EXPECT_EQ(runToEnd({std::string(paperOut.matchText)}), 0);
    EXPECT_TRUE(waitTrace({{"window", "frmError"}, {"event", "shown"}, {"title", std::string(paperOut.title)}}));
    const std::optional<XWindow> popUp = waitWindow(kWindowTitle, frmErrorDesign(), {*panel});
    ASSERT_TRUE(popUp) << describeWindows(kWindowTitle);
    screenshot("installed-program-with-a-pop-up");
    clickControl(*popUp, frmErrorDesign(), "cmdClose");
    clickControl(*panel, frmMainDesign(), "cmdClose");
    EXPECT_EQ(waitExit(resident, std::chrono::seconds(15)), 0);

    // The uninstaller copies itself away and removes the product from there.
    ASSERT_EQ(runWine({"wine", entry["UninstallString"].substr(1, entry["UninstallString"].size() - 2), "/S"}), 0);
    EXPECT_TRUE(waitFor([&] { return !fs::exists(product); }, std::chrono::seconds(30)))
        << product << " is left";
    EXPECT_FALSE(fs::exists(startMenuEntry));
    EXPECT_TRUE(registryKey(kUninstallKey).empty());
    EXPECT_EQ(registryValue(kSettingsKey, "ShowCard"), "0x0");
}

}  // namespace
}  // namespace assistant::testing
