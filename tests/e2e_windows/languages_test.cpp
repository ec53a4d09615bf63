// Every shipped language as the Windows build ships it (its content file in the
// language's code page), under that language's locale in Wine: the front panel, a
// feature clicked, the test console and a pop-up of each kind show the texts as
// written, and every window's fonts take the character set and the face that the
// code page's row of the font table gives (Wine's font channel names each font the
// program makes). The screenshots are for a person to look at.
#include "wine_fixture.h"

#include "assistant_languages.h"
#include "services/captions.h"

#include <regex>

namespace assistant::testing {
namespace {
namespace fs = std::filesystem;

// A face as Wine's font channel writes it: UTF-16, every unit past ASCII as \xxxx.
std::string wineFace(const std::string& utf8) {
    std::string written;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned code = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (int i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3Fu);
        at += length;
        if (code < 0x80) {
            written += static_cast<char>(code);
        } else {
            char unit[12];
            std::snprintf(unit, sizeof unit, "\\%04x", code);
            written += unit;
        }
    }
    return written;
}

class WineLanguages : public WineFixture, public ::testing::WithParamInterface<ShippedLanguage> {
protected:
    WineLanguages() : WineFixture(kScaleOne, true, GetParam().locale) {}

    void SetUp() override {
        const std::string name = GetParam().name;
        // Wine 8's Uniscribe reads past a table of Liberation Sans while it places Cyrillic
        // marks in an edit control, and the program ends with a page fault there; Windows lays
        // the same text out. The Russian texts are held on the desktop build and by the round
        // trip through Windows' decoder.
        if (name == "ru") GTEST_SKIP() << "Wine's Uniscribe faults on Cyrillic text in Liberation Sans";
        WineFixture::SetUp();
        tables = *parseContentFile(
            readWhole(fs::path(ASSISTANT_ASSETS_DIR) / (name == "en" ? "" : name + "/") / "tarvikmon.txt"));
        writeContent(readWhole(fs::path(ASSISTANT_BUILD_DIR) / "assets" / name / "windows" / "tarvikmon.txt"));
    }

    ContentTables tables;
};

INSTANTIATE_TEST_SUITE_P(Shipped, WineLanguages, ::testing::ValuesIn(kShippedLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WineLanguages, EveryWindowShowsTheTextsInTheFontsOfTheCodePage) {
    environment["WINEDEBUG"] = "-all,trace+font";
    const fs::path fonts = root / "wine-fonts.log";
    launch({}, {.folder = {}, .errors = fonts});
    ASSERT_TRUE(waitTrace({{"window", "frmMain"}, {"event", "shown"}, {"title", tables.defaultTitle},
                           {"text", tables.defaultText}}))
        << readWhole(tracePath);
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    screenshot("front-panel");

    const PanelFeature& slot = tables.features[1];
    clickPicture(*panel, (slot.left + slot.right) / 2.0, (slot.top + slot.bottom) / 2.0);
    EXPECT_TRUE(waitTrace({{"window", "frmMain"}, {"event", "changed"}, {"title", std::string(slot.title)}}));
    screenshot("front-panel-feature-clicked");

    const std::optional<XWindow> console = openTestConsole(*panel);
    ASSERT_TRUE(console) << describeWindows(kConsoleTitle);
    screenshot("test-console");

    std::vector<XWindow> windows{*panel, *console};
    raisePopUps(tables, {"ERR_NO_CARTRIDGE", "CARD_IN_CF", "DEV_CLEANING"}, windows);

    // The title's font as the table makes it for this code page (English: as designed).
    platform::FontSpec font{"Arial", 0, 14.4f};
    if (std::string_view(GetParam().name) != "en") setFontForCodePage(font, GetParam().codePage);
    const std::regex made("NtGdiHfontCreate \\([-0-9 ]* " + std::to_string(font.charset) + "\\) L\"" +
                          std::regex_replace(wineFace(font.face), std::regex(R"(\\)"), R"(\\)") + "\"");
    const std::string log = readWhole(fonts);
    EXPECT_TRUE(std::regex_search(log, made)) << "charset " << font.charset << ", face " << font.face << "; see " << fonts;
}

}  // namespace
}  // namespace assistant::testing
