// The installed product: the program folder and the help folder side by side
// in the product's folder under lib/, the desktop entry, its icons, metadata and
// manual pages under share/, the launcher on PATH, and a start of the installed program.
#include "desktop_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <locale.h>

namespace assistant::testing {
namespace {
namespace fs = std::filesystem;

class Install : public DesktopFixture {
protected:
    void SetUp() override {
        prefix = fs::temp_directory_path() / ("assistant-install-" + std::to_string(::getpid()));
        fs::remove_all(prefix);
        const ToolResult installed =
            runTool({ASSISTANT_CMAKE, "--install", ASSISTANT_BUILD_DIR, "--prefix", prefix.string()});
        EXPECT_EQ(installed.status, 0) << installed.out;
        DesktopFixture::SetUp();
    }
    void TearDown() override {
        DesktopFixture::TearDown();
        if (!HasFailure()) fs::remove_all(prefix);
    }
    fs::path prefix;
};

TEST_F(Install, PutsTheProgramBesideItsHelpWithADesktopEntryAndTheInstalledProgramStarts) {
    const fs::path product = prefix / "lib" / "kelvodyne";
    for (const char* file :
         {"Assistant/tarvikmon", "Assistant/libassistant-qt.so", "Assistant/libassistant-qt-print.so", "Assistant/tarvikmon.txt",
          "Assistant/front_panel.bmp",
          "Assistant/icon-16.bmp", "Assistant/icon-32.bmp", "Assistant/tarvikmon-fonts.conf", "Assistant/tarvikmon-launch",
          "Parvela/Help/Printer02.chm"})
        EXPECT_TRUE(fs::is_regular_file(product / file)) << file;
    for (const char* file :
         {"share/applications/tarvikmon.desktop", "share/icons/hicolor/16x16/apps/tarvikmon.png",
          "share/icons/hicolor/32x32/apps/tarvikmon.png", "share/icons/hicolor/scalable/apps/tarvikmon.svg"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    // The font aliases are the program's own, not every program's.
    EXPECT_FALSE(fs::exists(prefix / "etc" / "fonts"));
#ifdef ASSISTANT_BRIDGE
    // The bridge and its two starts.
    EXPECT_TRUE(fs::is_regular_file(product / "Assistant" / "tarvikmon-bridge"));
    for (const char* started : {"etc/xdg/autostart/tarvikmon-bridge.desktop", "lib/systemd/user/tarvikmon-bridge.service"})
        EXPECT_NE(readWhole(prefix / started).find("=\"" + (product / "Assistant" / "tarvikmon-bridge").string() + "\"\n"),
                  std::string::npos)
            << started;
#endif
    EXPECT_NE(fs::status(product / "Assistant" / "tarvikmon").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(readWhole(product / "Assistant" / "tarvikmon.txt"), readWhole(ASSISTANT_SHIPPED_CONTENT));
    const std::string entry = readWhole(prefix / "share" / "applications" / "tarvikmon.desktop");
    const std::size_t exec = entry.find("\nExec=");
    ASSERT_NE(exec, std::string::npos) << entry;
    EXPECT_EQ(entry.substr(exec, entry.find('\n', exec + 1) - exec),
              "\nExec=\"" + (product / "Assistant" / "tarvikmon-launch").string() + "\"");
    EXPECT_NE(entry.find("\nIcon=tarvikmon\n"), std::string::npos) << entry;

    // Started where it was installed, under the test's own name as every start of these tests is.
    appFolder = product / "Assistant";
    executable = appFolder / name;
    fs::rename(appFolder / "tarvikmon", executable);
    fs::rename(appFolder / "tarvikmon.txt", appFolder / (name + ".txt"));
    launch({});
    EXPECT_TRUE(waitShown("frmMain", content().defaultTitle));
    EXPECT_TRUE(waitWindow(kWindowTitle, frmMainDesign())) << describeWindows(kWindowTitle);
    screenshot("installed-front-panel");
}

// The menu entry's launcher picks the program folder of the user's language, as
// gettext reads the locale; each start here has a session of its own (its own
// runtime folder), so every language's resident shows its front panel at once.
TEST_F(Install, TheLauncherStartsTheAssistantInTheLanguageOfTheUsersLocale) {
    const struct {
        const char *language, *lang;
        std::string shown;  // the folder under assets/ whose content is shown, "" for English
    } cases[] = {
        {"", "ja_JP.UTF-8", "ja"},    {"", "zh_CN.UTF-8", "zh_CN"}, {"", "zh_TW.UTF-8", "zh_TW"},
        {"", "ko_KR.UTF-8", "ko"},    {"", "ru_RU.UTF-8", "ru"},    {"", "pl_PL.UTF-8", "pl"},
        {"", "el_GR.UTF-8", "el"},    {"", "tr_TR.UTF-8", "tr"},    {"", "de_DE.UTF-8", "de"},
        {"fr:de", "de_DE.UTF-8", "fr"}, {"", "xx_YY.UTF-8", ""},  {"", "en_US.UTF-8", ""},
    };
    std::vector<std::pair<std::string, std::string>> expected;  // language, its front panel's title
    for (const auto& c : cases) {
        const locale_t installed = ::newlocale(LC_ALL_MASK, c.lang, nullptr);
        if (installed) ::freelocale(installed);
        if (!installed && !c.shown.empty()) GTEST_SKIP() << "no " << c.lang << " locale (./go test makes one in LOCPATH)";
        const std::optional<ContentTables> tables =
            parseContentFile(readWhole(fs::path(ASSISTANT_ASSETS_DIR) / c.shown / "tarvikmon.txt"));
        ASSERT_TRUE(tables) << c.shown;
        expected.emplace_back(c.lang, tables->defaultTitle);
    }
    executable = prefix / "lib" / "kelvodyne" / "Assistant" / "tarvikmon-launch";
    for (const auto& c : cases) {
        const fs::path session = root / ("session-" + std::to_string(&c - cases));
        fs::create_directories(session);
        ::chmod(session.c_str(), 0700);
        environment["XDG_RUNTIME_DIR"] = session.string();
        environment["LANGUAGE"] = c.language;
        environment["LC_MESSAGES"] = "";
        environment["LANG"] = c.lang;
        environment["LC_ALL"] = "";
        environment["LC_CTYPE"] = "";
        launch({});
    }
    for (const auto& [locale, title] : expected) EXPECT_TRUE(waitShown("frmMain", title)) << locale;
    screenshot("front-panels-of-every-language");
}

// What a Linux desktop expects beside the menu entry: AppStream metadata that validates, a manual
// page for each program, the launcher on PATH, and --help and --version on the launcher and the
// bridge, which answer without starting the assistant.
TEST_F(Install, FollowsTheLinuxConventionsMetadataManualPagesTheLauncherOnPathAndItsOptions) {
    const fs::path metainfo = prefix / "share" / "metainfo" / "com.kelvodyne.tarvikmon.metainfo.xml";
    ASSERT_TRUE(fs::is_regular_file(metainfo));
    if (isInstalled("appstreamcli")) {
        const ToolResult valid = runTool({"appstreamcli", "validate", "--no-net", metainfo.string()});
        EXPECT_EQ(valid.status, 0) << valid.out;
    }
    EXPECT_NE(readWhole(metainfo).find("<launchable type=\"desktop-id\">tarvikmon.desktop</launchable>"),
              std::string::npos);
    for (const char* page : {"tarvikmon", "tarvikmon-launch", "tarvikmon-bridge"}) {
        const fs::path file = prefix / "share" / "man" / "man1" / (std::string(page) + ".1.gz");
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
        const ToolResult read = runTool({"man", "-l", "-P", "cat", file.string()}, {"MANWIDTH=80"});
        EXPECT_NE(read.out.find("NAME"), std::string::npos) << page << read.out;
    }

    const fs::path onPath = prefix / "bin" / "tarvikmon-launch";
    ASSERT_TRUE(fs::is_symlink(onPath));
    EXPECT_EQ(fs::canonical(onPath), fs::canonical(prefix / "lib" / "kelvodyne" / "Assistant" / "tarvikmon-launch"));
    std::vector<fs::path> programs{onPath};
#ifdef ASSISTANT_BRIDGE
    programs.push_back(prefix / "lib" / "kelvodyne" / "Assistant" / "tarvikmon-bridge");
#endif
    for (const fs::path& program : programs) {
        const std::string shown = program.filename().string();
        const ToolResult version = runTool({program.string(), "--version"});
        EXPECT_EQ(version.status, 0) << shown;
        EXPECT_EQ(version.out.rfind(shown + " 5.00.0017\n", 0), 0u) << version.out;
        const ToolResult help = runTool({program.string(), "--help"});
        EXPECT_EQ(help.status, 0) << shown;
        EXPECT_EQ(help.out.rfind("usage: " + shown, 0), 0u) << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    }
}

}  // namespace
}  // namespace assistant::testing
