// Every shipped language on each desktop program, run under the language's
// locale with its content file as that build ships it and its help: the front
// panel, its longest feature clicked, the test console and a pop-up of each kind
// show the language's texts, and the windows' fonts are those of the language's
// code page. That each caption fits its control in those fonts is measured by
// tests/qt/caption_fit_test.cpp; the screenshots are for a person to look at.
#include "desktop/desktop_programs.h"

#include <regex>
#include <utility>

namespace assistant::testing {
namespace {
namespace fs = std::filesystem;

template <class Program, std::size_t kLanguage, const Scale& kScale = kScaleOne>
class Speaking : public Program {
public:
    static constexpr const ShippedLanguage& language() { return kShippedLanguages[kLanguage]; }
    static std::string name() { return Program::name() + "_" + language().name + "_" + kScale.name; }

protected:
    Speaking() : Program(kScale, language().locale) {}

    void SetUp() override {
        if (const std::optional<std::string> why = Program::cannotSpeak(language())) GTEST_SKIP() << *why;
        Program::SetUp();
        if (this->HasFatalFailure()) return;
        tables = *parseContentFile(this->readWhole(sourcesOf(language()) / "tarvikmon.txt"));
        this->writeContent(this->readWhole(Program::contentFileOf(language())));
        fs::copy_file(Program::helpFileOf(language()), this->root / "Parvela" / "Help" / "Printer02.chm",
                      fs::copy_options::overwrite_existing);
    }

    ContentTables tables;
};

constexpr std::size_t indexOf(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kShippedLanguages); ++i)
        if (kShippedLanguages[i].name == name) return i;
    throw "not a shipped language";
}

// Each language at one scale, and Japanese once more at 120 dots per inch: the
// East-Asian size rule and the fitted titles.
template <class Program, std::size_t... kEach>
::testing::Types<Speaking<Program, kEach>..., Speaking<Program, indexOf("ja"), kScale120Dpi>> languagesOf(
    std::index_sequence<kEach...>);
template <class Program>
using Languages = decltype(languagesOf<Program>(std::make_index_sequence<std::size(kShippedLanguages)>()));

template <class ProgramSpeaking>
class ShippedLanguages : public DesktopSuite<ProgramSpeaking> {};

TYPED_TEST_SUITE(ShippedLanguages, ForEachProgram<Languages>, DesktopNames);

TYPED_TEST(ShippedLanguages, EveryWindowShowsTheLanguagesTextsInTheFontsOfItsCodePage) {
    const ContentTables& tables = this->tables;
    this->launch({}, this->watchingFonts());
    ASSERT_TRUE(this->waitTrace({{"window", "frmMain"}, {"event", "shown"}, {"title", tables.defaultTitle},
                                 {"text", tables.defaultText}}))
        << this->readWhole(this->tracePath);
    const std::optional<XWindow> panel = this->waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << this->describeWindows(kWindowTitle);
    this->screenshot("front-panel");

    // The longest feature title, clicked: the title is fitted to its label.
    PanelFeature longest = tables.features.front();
    for (const PanelFeature& feature : tables.features)
        if (feature.title.size() > longest.title.size()) longest = feature;
    EXPECT_TRUE(this->clickFeature(*panel, (longest.left + longest.right) / 2.0,
                                   (longest.top + longest.bottom) / 2.0, longest));
    this->screenshot("front-panel-feature-clicked");

    const std::optional<XWindow> console = this->openTestConsole(*panel);
    ASSERT_TRUE(console) << this->describeWindows(kConsoleTitle);
    this->screenshot("test-console");

    std::vector<XWindow> windows{*panel, *console};
    this->raisePopUps(tables, {"ERR_NO_CARTRIDGE", "CARD_IN_CF", "DEV_CLEANING"}, windows);

    // The pop-up's detail link opens its topic of the language's help, titled in the language.
    std::smatch title;
    const std::string project = this->readWhole(sourcesOf(TypeParam::language()) / "help" / "Printer02.hhp");
    ASSERT_TRUE(std::regex_search(project, title, std::regex("\nTitle=([^\r\n]*)")));
    this->clickControl(windows.back(), frmErrorDesign(), "detailHyperlink");
    EXPECT_TRUE(this->waitFor([&] { return !this->x->windowsTitled(title[1]).empty(); }))
        << this->describeWindows(title[1]);
    this->screenshot("help-topic");

    this->expectFontsOf(TypeParam::language());
}

}  // namespace
}  // namespace assistant::testing
