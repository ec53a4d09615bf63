// The Japanese content file and help on a real X server under ja_JP.UTF-8: the
// texts reach the windows unchanged, and the East-Asian face the windows name
// is drawn by the Japanese face that the shipped font aliases give it. The
// screenshots are for a person to see that every caption fits.
#include "desktop_fixture.h"

#include <fstream>

#include <locale.h>

namespace assistant::testing {
namespace {
namespace fs = std::filesystem;

bool localeInstalled(const char* name) {
    const locale_t handle = ::newlocale(LC_ALL_MASK, name, nullptr);
    if (handle) ::freelocale(handle);
    return handle != nullptr;
}

class Japanese : public DesktopFixture, public ::testing::WithParamInterface<Scale> {
protected:
    Japanese() : DesktopFixture(GetParam()) {}

    void SetUp() override {
        if (!localeInstalled("ja_JP.UTF-8")) GTEST_SKIP() << "no ja_JP.UTF-8 locale (./go test makes one in LOCPATH)";
        DesktopFixture::SetUp();
        japanese = *parseContentFile(readWhole(ASSISTANT_JA_CONTENT));
        writeContent(readWhole(ASSISTANT_JA_CONTENT));
        fs::copy_file(ASSISTANT_JA_HELP, root / "Parvela" / "Help" / "Printer02.chm",
                      fs::copy_options::overwrite_existing);
        // The system's fonts with the aliases that the package installs.
        const fs::path fonts = root / "fonts.conf";
        std::ofstream(fonts) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                "<fontconfig>\n  <include>/etc/fonts/fonts.conf</include>\n  <include>"
                             << ASSISTANT_FONT_ALIASES << "</include>\n</fontconfig>\n";
        environment["FONTCONFIG_FILE"] = fonts.string();
        environment["LANG"] = "ja_JP.UTF-8";
        environment["LC_ALL"] = "";
        environment["LC_CTYPE"] = "";
        environment["LANGUAGE"] = "";
    }

    ContentTables japanese;
};

INSTANTIATE_TEST_SUITE_P(Scales, Japanese, ::testing::Values(kScaleOne, kScale120Dpi),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Japanese, TheFrontPanelAndThePopUpsShowTheJapaneseTextsInTheJapaneseFace) {
    const ToolResult face = runTool(
        {"fc-match", "-f", "%{family}", "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"},
        {{"FONTCONFIG_FILE", environment["FONTCONFIG_FILE"]}});
    EXPECT_NE(face.out.find("IPAPGothic"), std::string::npos) << face.out;

    launch({});
    ASSERT_TRUE(waitShown("frmMain", japanese.defaultTitle));
    EXPECT_TRUE(traceHas({{"window", "frmMain"}, {"event", "shown"}, {"text", japanese.defaultText}}));
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    screenshot("front-panel");

    // The longest feature title, clicked: the title is fitted to its label.
    const PanelFeature* longest = &japanese.features.front();
    for (const PanelFeature& feature : japanese.features)
        if (feature.title.size() > longest->title.size()) longest = &feature;
    clickPicture(*panel, (longest->left + longest->right) / 2.0, (longest->top + longest->bottom) / 2.0);
    EXPECT_TRUE(waitTrace({{"window", "frmMain"}, {"event", "changed"}, {"title", std::string(longest->title)}}));
    screenshot("front-panel-feature-clicked");

    std::vector<XWindow> windows{*panel};
    raisePopUps(japanese, {"ERR_NO_CARTRIDGE", "CARD_IN_CF", "DEV_CLEANING"}, windows);

    // The pop-up's detail link opens its topic of the Japanese help, titled in Japanese.
    clickControl(windows.back(), frmErrorDesign(), "detailHyperlink");
    const std::string helpTitle = "Kelvo Lumetta Q40 Series \u30D7\u30EA\u30F3\u30BF\u30D8\u30EB\u30D7";
    EXPECT_TRUE(waitFor([&] { return !x->windowsTitled(helpTitle).empty(); })) << describeWindows(helpTitle);
    screenshot("help-topic");
}

}  // namespace
}  // namespace assistant::testing
