// The Windows installer under Wine, as a user meets it: a silent install puts
// Assistant\ and Parvela\Help\ side by side under Program Files with a
// Start-menu entry and an entry in the machine's list of programs; the
// installed program shows its front panel and takes a later start's command;
// the silent uninstall removes every installed file and that entry, and keeps
// the user's settings. A folder that the ANSI code page cannot spell is
// refused; an install into another folder moves the one installed before.
#include "wine_fixture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <sstream>

namespace assistant::testing {
namespace {
namespace fs = std::filesystem;

const std::string kUninstallKey = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\lumetta-q40-assistant";
const std::string kSettingsKey = "Software\\Kelvodyne\\Tarvik\\TARVIKMON";

class WineInstaller : public WineFixture {
protected:
    explicit WineInstaller(std::string locale = "en_US.UTF-8") : WineFixture(kScaleOne, false, std::move(locale)) {}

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

    // A silent install into the folder. The installer takes its folder only unquoted, as the
    // last word of its command line, and Wine quotes an argument that holds a blank: the
    // folder goes in as one argument per word, which Wine joins with single blanks.
    int installInto(const std::string& folder) {
        std::vector<std::string> argv{"wine", ASSISTANT_WINDOWS_INSTALLER, "/S"};
        for (std::string& word : folderArguments(folder)) argv.push_back(std::move(word));
        return runWine(argv);
    }
    static std::vector<std::string> folderArguments(const std::string& folder) {
        std::vector<std::string> arguments;
        std::istringstream words("/D=" + folder);
        for (std::string word; words >> word;) arguments.push_back(word);
        return arguments;
    }

    // C:\Program Files\<name> as Wine lays it out on the Linux side.
    fs::path programFiles(const std::string& name) const { return prefix / "drive_c" / "Program Files" / name; }

    // The installed language is the one whose files the Windows build made.
    void expectInstalledLanguage(const std::string& language) {
        const fs::path built = fs::path(ASSISTANT_WINDOWS_ASSETS_DIR) / language;
        EXPECT_EQ(readWhole(product / "Assistant" / "tarvikmon.txt"), readWhole(built / "windows" / "tarvikmon.txt"));
        EXPECT_EQ(readWhole(product / "Parvela" / "Help" / "Printer02.chm"), readWhole(built / "Printer02.chm"));
    }

    fs::path product, startMenuEntry;
};

class KoreanWineInstaller : public WineInstaller {
protected:
    KoreanWineInstaller() : WineInstaller("ko_KR.UTF-8") {}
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

TEST_F(WineInstaller, RefusesSilentlyWithAnErrorAFolderThatTheAnsiCodePageCannotSpell) {
    // Code page 1252 has the ë and the Ø but not the two kanji: the program, which opens
    // its files through that code page, would find nothing there.
    const std::string folder = "C:\\Program Files\\Tëst Ørg 東京\\Kelvo Dir";
    EXPECT_NE(installInto(folder), 0);
    EXPECT_FALSE(fs::exists(programFiles("Tëst Ørg 東京")));
    EXPECT_FALSE(fs::exists(startMenuEntry));
    EXPECT_TRUE(registryKey(kUninstallKey).empty());

    // A folder whose every letter the code page holds is fine.
    ASSERT_EQ(installInto("C:\\Program Files\\Tëst Ørg\\Kelvo Dir"), 0);
    EXPECT_TRUE(fs::is_regular_file(programFiles("Tëst Ørg") / "Kelvo Dir" / "Assistant" / "tarvikmon.exe"));
    // `reg query` writes in the console's code page: only the ASCII end of the folder is compared.
    EXPECT_THAT(registryKey(kUninstallKey)["InstallLocation"], ::testing::EndsWith("\\Kelvo Dir"));
}

TEST_F(WineInstaller, ItsFolderPageRefusesAFolderThatTheAnsiCodePageCannotSpellWithAMessage) {
    // The page's caption ends in a blank, the message box's does not.
    const std::string page = "Kelvo Lumetta Q40 Series Assistant Setup ", message = "Kelvo Lumetta Q40 Series Assistant Setup";
    executable = ASSISTANT_WINDOWS_INSTALLER;
    const pid_t installer = launch(folderArguments("C:\\Program Files\\Tëst Ørg 東京\\Kelvo Dir"));
    // The language dialog comes first; its choice, the system's language, is taken.
    const std::string languages = "Installer Language";
    ASSERT_TRUE(waitFor([&] { return x->windowsTitled(languages).size() == 1; }, std::chrono::seconds(30)))
        << describeWindows(languages);
    x->pressKeys(x->windowsTitled(languages).front().id, {"Return"});
    ASSERT_TRUE(waitFor([&] { return x->windowsTitled(page).size() == 1; })) << describeWindows(page);
    // Install, on the folder page: a message box says why not.
    x->pressKeys(x->windowsTitled(page).front().id, {"Return"});
    ASSERT_TRUE(waitFor([&] { return x->windowsTitled(message).size() == 1; })) << describeWindows(message);
    screenshot("the-folder-refused");
    // Its OK leads back to the folder page, and nothing was installed.
    x->pressKeys(x->windowsTitled(message).front().id, {"Return"});
    EXPECT_TRUE(waitFor([&] { return x->windowsTitled(message).empty(); })) << describeWindows(message);
    EXPECT_EQ(x->windowsTitled(page).size(), 1u);
    EXPECT_FALSE(waitExit(installer, std::chrono::milliseconds(500)));
    EXPECT_FALSE(fs::exists(programFiles("Tëst Ørg 東京")));
    EXPECT_TRUE(registryKey(kUninstallKey).empty());
}

TEST_F(WineInstaller, AnInstallIntoAnotherFolderMovesTheOneBeforeSoThatOneUninstallRemovesEverything) {
    ASSERT_EQ(runWine({"wine", ASSISTANT_WINDOWS_INSTALLER, "/S"}), 0);
    // A log that the user made beside the first program stays, in its folder.
    std::ofstream(product / "Assistant" / "tarvikmon.log", std::ios::binary) << "kept\r\n";
    ASSERT_EQ(installInto("C:\\Program Files\\Elsewhere"), 0);
    const fs::path moved = programFiles("Elsewhere");
    for (const char* file : {"Assistant/tarvikmon.exe", "Assistant/tarvikmon.txt", "Parvela/Help/Printer02.chm"}) {
        EXPECT_TRUE(fs::is_regular_file(moved / file)) << file;
        EXPECT_FALSE(fs::exists(product / file)) << file;
    }
    EXPECT_FALSE(fs::exists(product / "Uninstall.exe"));
    EXPECT_EQ(readWhole(product / "Assistant" / "tarvikmon.log"), "kept\r\n");
    std::map<std::string, std::string> entry = registryKey(kUninstallKey);
    EXPECT_EQ(entry["InstallLocation"], "C:\\Program Files\\Elsewhere");
    EXPECT_EQ(entry["UninstallString"], "\"C:\\Program Files\\Elsewhere\\Uninstall.exe\"");
    EXPECT_TRUE(fs::is_regular_file(startMenuEntry));

    // A later install without a folder named goes where the product is.
    ASSERT_EQ(runWine({"wine", ASSISTANT_WINDOWS_INSTALLER, "/S"}), 0);
    EXPECT_FALSE(fs::exists(product / "Assistant" / "tarvikmon.exe"));
    EXPECT_EQ(registryKey(kUninstallKey)["InstallLocation"], "C:\\Program Files\\Elsewhere");

    ASSERT_EQ(runWine({"wine", "C:\\Program Files\\Elsewhere\\Uninstall.exe", "/S"}), 0);
    EXPECT_TRUE(waitFor([&] { return !fs::exists(moved); }, std::chrono::seconds(30))) << moved << " is left";
    EXPECT_FALSE(fs::exists(startMenuEntry));
    EXPECT_TRUE(registryKey(kUninstallKey).empty());
}

// The installer asks for the language in the system's own; a silent install takes it.
// The program it installs then shows its texts in that language.
TEST_F(KoreanWineInstaller, InstallsTheSystemsLanguageAndTheInstalledProgramShowsIt) {
    ASSERT_EQ(runWine({"wine", ASSISTANT_WINDOWS_INSTALLER, "/S"}), 0);
    expectInstalledLanguage("ko");
    const ContentTables korean = *parseContentFile(readWhole(fs::path(ASSISTANT_ASSETS_DIR) / "ko" / "tarvikmon.txt"));
    appFolder = product / "Assistant";
    executable = appFolder / "tarvikmon.exe";
    launch({});
    EXPECT_TRUE(waitTrace({{"window", "frmMain"}, {"event", "shown"}, {"title", korean.defaultTitle}}))
        << readWhole(tracePath);
    ASSERT_TRUE(waitWindow(kWindowTitle, frmMainDesign())) << describeWindows(kWindowTitle);
    screenshot("installed-korean-front-panel");
}

// A silent install in the language its command line names, where the system's code
// page can show that language's texts; any other is refused and installs nothing.
TEST_F(WineInstaller, InstallsTheLanguageItsCommandLineNamesWhereTheCodePageShowsIt) {
    for (const char* refused : {"/LANGUAGE=1049", "/LANGUAGE=1042", "/LANGUAGE=4242", "/LANGUAGE="}) {
        EXPECT_EQ(runWine({"wine", ASSISTANT_WINDOWS_INSTALLER, "/S", refused}), 2) << refused;
        EXPECT_FALSE(fs::exists(product)) << refused;
    }
    ASSERT_EQ(runWine({"wine", ASSISTANT_WINDOWS_INSTALLER, "/S", "/LANGUAGE=1031"}), 0);
    expectInstalledLanguage("de");
    ASSERT_EQ(runWine({"wine", ASSISTANT_WINDOWS_INSTALLER, "/S", "/LANGUAGE=1036"}), 0);
    expectInstalledLanguage("fr");
}

}  // namespace
}  // namespace assistant::testing
