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

class WineJapanese : public WineFixture {
protected:
    WineJapanese() : WineFixture(kScaleOne, false, "ja_JP.UTF-8") {}
};

// The shipped content with its default title and text replaced.
std::string japaneseContent(const std::string& shipped) {
    std::string content = shipped;
    const auto replaceLine = [&](const std::string& from, const std::string& to) {
        const std::size_t at = content.find(from + "\r\n");
        if (at != std::string::npos) content.replace(at, from.size(), to);
    };
    const ContentTables& tables = DesktopFixture::content();
    replaceLine(tables.defaultTitle, kTitleCp932);
    replaceLine(tables.defaultText, kTextCp932);
    return content;
}

TEST_F(WineJapanese, ACp932ContentFileShowsItsTextInTheEastAsianFace) {
    const std::string content = japaneseContent(readWhole(ASSISTANT_SHIPPED_CONTENT));
    ASSERT_NE(content.find(kTitleCp932), std::string::npos);
    ASSERT_NE(content.find(kTextCp932), std::string::npos);
    writeContent(content);
    // Wine's font channel names each font the program makes, with its face.
    environment["WINEDEBUG"] = "-all,trace+font";
    environment["ASSISTANT_WINE_LOG"] = "";
    launch({});
    EXPECT_TRUE(waitTrace({{"window", "frmMain"}, {"event", "shown"}, {"title", kTitleUtf8}, {"text", kTextUtf8}}))
        << readWhole(tracePath);
    EXPECT_TRUE(waitWindow(kWindowTitle, frmMainDesign())) << describeWindows(kWindowTitle);
    screenshot("front-panel-in-japanese");
}

}  // namespace
}  // namespace assistant::testing
