// Text in the ANSI code page: under a Japanese locale Wine's code page is 932,
// the content file is read from it, and so is the command line that the
// program is started with.
#include "process/test_content.h"
#include "testkit/child_process.h"
#include "wine/wine_program_fixture.h"

#include <filesystem>

namespace assistant::testing {
namespace {

class WineCodePage : public WineProgramFixture {
protected:
    void SetUp() override {
        WineProgramFixture::SetUp();
        // Wine takes the character set of the arguments from the Linux locale,
        // which must exist: made in the build folder as ./go makes the others.
        const std::filesystem::path locales = ASSISTANT_LOCALES_DIR;
        if (!std::filesystem::exists(locales / "ja_JP.UTF-8")) {
            std::filesystem::create_directories(locales);
            const testkit::ToolResult made =
                testkit::runTool({"localedef", "-i", "ja_JP", "-f", "UTF-8", (locales / "ja_JP.UTF-8").string()});
            ASSERT_EQ(made.status, 0) << made.out;
        }
        environment["LOCPATH"] = locales.string();
        environment["LANG"] = "ja_JP.UTF-8";
        environment["LC_ALL"] = "ja_JP.UTF-8";
        std::string content = kContent;
        // A condition whose match text, title and message are Japanese, in code page 932.
        const std::string english = "E01\r\ne01.htm\r\nPaper out\r\nLoad paper.\r\n";
        const std::string japanese =
            "\x97\x70\x8e\x86\x90\xd8\x82\xea\r\ne01.htm\r\n"
            "\x97\x70\x8e\x86\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\r\n"
            "\x97\x70\x8e\x86\x82\xf0\x93\xfc\x82\xea\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42\r\n";
        content.replace(content.find(english), english.size(), japanese);
        writeContent(content);
    }
};

TEST_F(WineCodePage, AJapaneseConditionIsMatchedAndShownInUtf8) {
    // The argument travels as UTF-8 from here; the program sees it in code page 932.
    launch({"用紙切れ", "G:\\"});
    EXPECT_TRUE(waitFor([&] {
        return traceHas({{"window", "frmError"}, {"slot", "1"}, {"event", "shown"}, {"title", "用紙がありません"},
                         {"text", "用紙を入れてください。\r\n"}});
    }, std::chrono::seconds(20)));
    // The log is a text file in the code page too.
    EXPECT_EQ(countLogged("              ( \x97\x70\x8e\x86\x90\xd8\x82\xea G:\\ )"), 1);
}

}  // namespace
}  // namespace assistant::testing
