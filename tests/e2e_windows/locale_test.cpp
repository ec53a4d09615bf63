// A content file in code page 932 under a Japanese locale: Wine's ANSI code page
// is then 932, the text reaches the windows and the trace as written, and the
// windows take the East-Asian face.
#include "wine_fixture.h"

namespace assistant::testing {
namespace {

// "テスト 日本語" and "プリンタ" in code page 932, and as UTF-8.
constexpr const char* kTitleCp932 = "\x83\x65\x83\x58\x83\x67 \x93\xfa\x96\x7b\x8c\xea";
constexpr const char* kTitleUtf8 = "\u30c6\u30b9\u30c8 \u65e5\u672c\u8a9e";
constexpr const char* kTextCp932 = "\x83\x76\x83\x8a\x83\x93\x83\x5e";
constexpr const char* kTextUtf8 = "\u30d7\u30ea\u30f3\u30bf";

// The face that the locale's fonts take for code page 932, as Wine's font channel writes it.
constexpr const char* kEastAsianFace = "L\"\\ff2d\\ff33 \\ff30\\30b4\\30b7\\30c3\\30af\"";

class WineJapanese : public WineFixture {
protected:
    WineJapanese() : WineFixture(kScaleOne, false, "ja_JP.UTF-8") {}

    // The shipped content with its default title and the first line of its text replaced.
    static std::string japaneseContent() {
        std::string text = readWhole(ASSISTANT_SHIPPED_CONTENT);
        const auto replaceLine = [&](const std::string& from, const std::string& to) {
            const std::size_t at = text.find(from + "\r\n");
            if (at != std::string::npos) text.replace(at, from.size(), to);
        };
        const ContentTables& tables = content();
        replaceLine(tables.defaultTitle, kTitleCp932);
        replaceLine(tables.defaultText.substr(0, tables.defaultText.find('\r')), kTextCp932);
        return text;
    }
};

TEST_F(WineJapanese, ACp932ContentFileShowsItsTextInTheEastAsianFace) {
    const std::string japanese = japaneseContent();
    ASSERT_NE(japanese.find(kTitleCp932), std::string::npos);
    ASSERT_NE(japanese.find(kTextCp932), std::string::npos);
    writeContent(japanese);
    // Wine's font channel names each font that the program makes, with its face.
    environment["WINEDEBUG"] = "-all,trace+font";
    const std::filesystem::path fonts = root / "wine-fonts.log";
    launch({}, {.folder = {}, .errors = fonts});
    const std::string firstLine = std::string(kTextUtf8) + "\r\n";
    EXPECT_TRUE(waitFor([&] {
        for (const TraceEvent& event : trace())
            if (event.count("title") && event.at("title") == kTitleUtf8 && event.at("text").rfind(firstLine, 0) == 0)
                return true;
        return false;
    })) << readWhole(tracePath);
    EXPECT_TRUE(waitWindow(kWindowTitle, frmMainDesign())) << describeWindows(kWindowTitle);
    screenshot("front-panel-in-japanese");
    EXPECT_NE(readWhole(fonts).find(kEastAsianFace), std::string::npos) << "see " << fonts;
}

}  // namespace
}  // namespace assistant::testing
