// Every shipped language on a real X server, run under its own locale with its own
// content file and help: the front panel, a feature clicked, the test console and
// a pop-up of each kind show the language's texts; the East-Asian face that the
// windows name for its code page is drawn by an installed face of its script, and
// any other script keeps a proportional face. That each caption fits its control
// in those fonts is measured by tests/qt/caption_fit_test.cpp; the screenshots are
// for a person to look at.
#include "desktop_fixture.h"

#include "assistant_languages.h"
#include "services/captions.h"

#include <fstream>
#include <regex>

#include <locale.h>

namespace assistant::testing {
namespace {
namespace fs = std::filesystem;

struct LanguageRun {
    ShippedLanguage language;
    Scale scale;
    // The family that fontconfig gives the East-Asian face of the language's code
    // page, with the program's aliases; empty where the table names no face.
    const char* eastAsianFamily;
};

void PrintTo(const LanguageRun& run, std::ostream* out) { *out << run.language.name << "/" << run.scale.name; }

const char* eastAsianFamilyOf(std::string_view language) {
    if (language == "ja") return "IPAPGothic";
    if (language == "zh_CN") return "AR PL UMing CN";
    if (language == "zh_TW") return "AR PL UMing TW";
    if (language == "ko") return "Baekmuk Gulim";
    return "";
}

std::vector<LanguageRun> languageRuns() {
    std::vector<LanguageRun> runs;
    for (const ShippedLanguage& language : kShippedLanguages)
        runs.push_back({language, kScaleOne, eastAsianFamilyOf(language.name)});
    // The East-Asian size rule and the fitted titles once more at 120 dots per inch.
    runs.push_back({kShippedLanguages[1], kScale120Dpi, "IPAPGothic"});
    return runs;
}

std::string folderOf(std::string_view language) { return language == "en" ? "" : std::string(language) + "/"; }

class Languages : public DesktopFixture, public ::testing::WithParamInterface<LanguageRun> {
protected:
    Languages() : DesktopFixture(GetParam().scale, true) {}

    void SetUp() override {
        const ShippedLanguage& language = GetParam().language;
        const locale_t installed = ::newlocale(LC_ALL_MASK, language.locale, nullptr);
        if (!installed) GTEST_SKIP() << "no " << language.locale << " locale (./go test makes one in LOCPATH)";
        ::freelocale(installed);
        DesktopFixture::SetUp();
        const std::string text = readWhole(fs::path(ASSISTANT_ASSETS_DIR) / (folderOf(language.name) + "tarvikmon.txt"));
        tables = *parseContentFile(text);
        writeContent(text);
        fs::copy_file(fs::path(ASSISTANT_BUILD_DIR) / "assets" / language.name / "Printer02.chm",
                      root / "Parvela" / "Help" / "Printer02.chm", fs::copy_options::overwrite_existing);
        environment["LANG"] = language.locale;
        for (const char* variable : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE"}) environment[variable] = "";
    }

    // The family that fontconfig gives a pattern, with the aliases that ship with the program.
    std::string fontFor(const std::string& pattern, const std::string& format) {
        const fs::path fonts = root / "fonts.conf";
        std::ofstream(fonts) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                "<fontconfig>\n  <include>/etc/fonts/fonts.conf</include>\n  <include>"
                             << ASSISTANT_FONT_ALIASES << "</include>\n</fontconfig>\n";
        return runTool({"fc-match", "-f", format, pattern}, {"FONTCONFIG_FILE=" + fonts.string()}).out;
    }

    ContentTables tables;
};

INSTANTIATE_TEST_SUITE_P(Shipped, Languages, ::testing::ValuesIn(languageRuns()), [](const auto& info) {
    return std::string(info.param.language.name) + "_" + info.param.scale.name;
});

TEST_P(Languages, EveryWindowShowsTheLanguagesTextsInTheFaceOfItsScript) {
    const LanguageRun& run = GetParam();
    platform::FontSpec font{"Arial", 0, 9.6f};
    setFontForCodePage(font, run.language.codePage);
    if (*run.eastAsianFamily) {
        EXPECT_NE(fontFor(font.face, "%{family}").find(run.eastAsianFamily), std::string::npos) << font.face;
    } else {
        // No face named: the platform's choice for the script, a proportional one (spacing 0).
        const std::string script = std::string(":lang=") + std::string(run.language.name).substr(0, 2);
        EXPECT_EQ(fontFor(script, "%{spacing}"), "") << fontFor(script, "%{family}");
    }

    launch({});
    ASSERT_TRUE(waitShown("frmMain", tables.defaultTitle));
    EXPECT_TRUE(traceHas({{"window", "frmMain"}, {"event", "shown"}, {"text", tables.defaultText}}));
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    screenshot("front-panel");

    // The longest feature title, clicked: the title is fitted to its label.
    PanelFeature longest = tables.features.front();
    for (const PanelFeature& feature : tables.features)
        if (feature.title.size() > longest.title.size()) longest = feature;
    clickPicture(*panel, (longest.left + longest.right) / 2.0, (longest.top + longest.bottom) / 2.0);
    EXPECT_TRUE(waitTrace({{"window", "frmMain"}, {"event", "changed"}, {"title", std::string(longest.title)},
                           {"text", std::string(longest.explanation)}}));
    screenshot("front-panel-feature-clicked");

    const std::optional<XWindow> console = openTestConsole(*panel);
    ASSERT_TRUE(console) << describeWindows(kConsoleTitle);
    screenshot("test-console");

    std::vector<XWindow> windows{*panel, *console};
    raisePopUps(tables, {"ERR_NO_CARTRIDGE", "CARD_IN_CF", "DEV_CLEANING"}, windows);

    // The pop-up's detail link opens its topic of the language's help, titled in the language.
    std::smatch title;
    const std::string project = readWhole(fs::path(ASSISTANT_ASSETS_DIR) / (folderOf(run.language.name) + "help/Printer02.hhp"));
    ASSERT_TRUE(std::regex_search(project, title, std::regex("\nTitle=([^\r\n]*)")));
    clickControl(windows.back(), frmErrorDesign(), "detailHyperlink");
    EXPECT_TRUE(waitFor([&] { return !x->windowsTitled(title[1]).empty(); })) << describeWindows(title[1]);
    screenshot("help-topic");
}

}  // namespace
}  // namespace assistant::testing
