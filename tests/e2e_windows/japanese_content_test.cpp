// The shipped Japanese content file, as the Windows build ships it in code page
// 932, under a Japanese locale: every text reaches the windows as written. The
// screenshots are for a person to see that every caption fits.
#include "wine_fixture.h"

namespace assistant::testing {
namespace {

class WineJapaneseContent : public WineFixture {
protected:
    WineJapaneseContent() : WineFixture(kScaleOne, false, "ja_JP.UTF-8") {}

    void SetUp() override {
        WineFixture::SetUp();
        japanese = *parseContentFile(readWhole(ASSISTANT_JA_CONTENT));
        writeContent(readWhole(ASSISTANT_JA_WINDOWS_CONTENT));
    }

    ContentTables japanese;
};

TEST_F(WineJapaneseContent, TheFrontPanelAFeatureAndThePopUpsShowTheJapaneseTexts) {
    launch({});
    ASSERT_TRUE(waitTrace({{"window", "frmMain"}, {"event", "shown"}, {"title", japanese.defaultTitle},
                           {"text", japanese.defaultText}}))
        << readWhole(tracePath);
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    screenshot("front-panel");

    const PanelFeature& slot = japanese.features[1];
    clickPicture(*panel, (slot.left + slot.right) / 2.0, (slot.top + slot.bottom) / 2.0);
    EXPECT_TRUE(waitTrace({{"window", "frmMain"}, {"event", "changed"}, {"title", std::string(slot.title)}}));
    screenshot("front-panel-feature-clicked");

    std::vector<XWindow> windows{*panel};
    raisePopUps(japanese, {"ERR_NO_CARTRIDGE", "CARD_IN_CF", "DEV_CLEANING"}, windows);
}

}  // namespace
}  // namespace assistant::testing
