// The text of a command on its whole road: the argument bytes in the locale's
// character set, the content file in the same set, the mailbox, the log and the
// window trace in UTF-8.
#include "program_fixture.h"
#include "test_content.h"

#include <locale.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include <string>

namespace assistant::testing {
namespace {

bool installed(const std::string& locale) {
    const locale_t handle = ::newlocale(LC_ALL_MASK, locale.c_str(), nullptr);
    if (handle) ::freelocale(handle);
    return handle != nullptr;
}

// The test content with one more condition in slot 3.
std::string contentWith(const std::string& matchText, const std::string& title) {
    std::string content = kContent;
    content.replace(content.find("\r\n4\r\n"), 5, "\r\n5\r\n");
    return content + "d\r\n0\r\n" + matchText + "\r\nx.htm\r\n" + title + "\r\nAbout it.\r\n[end]\r\n";
}

class CommandText : public ProgramFixture {
protected:
    void useLocale(const std::string& locale) {
        environment["LANG"] = locale;
        environment["LC_ALL"] = "";
        environment["LC_CTYPE"] = "";
    }
    bool shownWithTitle(const std::string& title) {
        return traceHas({{"window", "frmError"}, {"event", "shown"}, {"title", title}});
    }
    void startResident() {
        launch({});
        ASSERT_TRUE(waitFor([&] { return traceHas({{"window", "frmMain"}, {"event", "shown"}}); }));
    }
};

// Whatever bytes the content file, the arguments or a mailbox left behind hold,
// the log and the trace get valid text.
TEST_F(CommandText, InvalidBytesAreReplacedOnEveryRoad) {
    useLocale("C.UTF-8");
    writeContent(contentWith("BAD", "Bad \xff title"));
    std::ofstream(mailboxPath, std::ios::binary) << "|left \xc3";
    startResident();
    EXPECT_EQ(countLogged("getNewCommand ( |left \ufffd| )"), 1);
    EXPECT_EQ(runToEnd({"BAD\xfe"}), 0);
    EXPECT_TRUE(waitFor([&] { return shownWithTitle("Bad \ufffd title"); }));
    EXPECT_EQ(countLogged("setNewCommand ( BAD\ufffd )"), 1);
}

TEST_F(CommandText, LineEndsInACommandNeitherCutTheBatchNorForgeLogLines) {
    startResident();
    std::vector<pid_t> starts;
    for (int i = 0; i < 6; ++i) starts.push_back(launch({"C" + std::to_string(i), "\rtail"}));
    starts.push_back(launch({"L\nEnd Assistant"}));
    for (const pid_t pid : starts) EXPECT_EQ(waitExit(pid), 0);
    EXPECT_TRUE(waitFor([&] {
        for (int i = 0; i < 6; ++i)
            if (countLogged("              ( C" + std::to_string(i) + "  tail )") != 1) return false;
        return countLogged("              ( L End Assistant )") == 1;
    })) << "every command once, whole";
    EXPECT_EQ(countLogged("End Assistant"), 0);
}

struct CharsetCase {
    const char* locale;
    std::string matchBytes, titleBytes, titleText;
};

void PrintTo(const CharsetCase& c, std::ostream* out) { *out << c.locale; }

class CommandTextInLocale : public CommandText, public ::testing::WithParamInterface<CharsetCase> {};

TEST_P(CommandTextInLocale, ArgumentsAreDecodedAsTheContentFileIsOnEveryRoad) {
    const CharsetCase& c = GetParam();
    if (!installed(c.locale)) GTEST_SKIP() << c.locale << " is not installed";
    useLocale(c.locale);
    writeContent(contentWith(c.matchBytes, c.titleBytes));
    startResident();
    EXPECT_EQ(runToEnd({c.matchBytes, "G:\\"}), 0);
    EXPECT_TRUE(waitFor([&] { return shownWithTitle(c.titleText); }));
    EXPECT_EQ(countLogged("setNewCommand ( " + c.matchBytes + " G:\\ )"), 1) << "logged in the locale's set";

    // The console's start of the program travels the same road.
    act("close frmError:3");
    act("dblclick frmMain -");
    ASSERT_TRUE(waitFor([&] { return traceHas({{"window", "frmTest"}, {"event", "shown"}}); }));
    act("select frmTest lstErrors 4");
    EXPECT_TRUE(waitFor([&] { return countLogged("setNewCommand ( " + c.matchBytes + " G:\\ )") == 2; }));
    EXPECT_TRUE(waitFor([&] { return traceCount({{"event", "shown"}, {"title", c.titleText}}) == 2; }));
}

// Without the log, a later start of plain ASCII posts its bytes as they came and
// any other becomes the whole program: both reach the resident as the same text.
TEST_P(CommandTextInLocale, ArgumentsAreDecodedAsTheContentFileWithTheLogOff) {
    const CharsetCase& c = GetParam();
    if (!installed(c.locale)) GTEST_SKIP() << c.locale << " is not installed";
    useLocale(c.locale);
    writeContent(contentWith(c.matchBytes, c.titleBytes));
    std::filesystem::remove(logPath);
    startResident();
    EXPECT_EQ(runToEnd({c.matchBytes, "G:\\"}), 0);
    EXPECT_TRUE(waitFor([&] { return shownWithTitle(c.titleText); }));
    EXPECT_EQ(runToEnd({"E01", "G:\\"}), 0);
    EXPECT_TRUE(waitFor([&] { return shownWithTitle("Paper out"); }));
}

INSTANTIATE_TEST_SUITE_P(Charsets, CommandTextInLocale,
                         ::testing::Values(CharsetCase{"en_US.ISO-8859-1", "ERR_\xc4", "\xc4rger", "\u00c4rger"},
                                           CharsetCase{"ja_JP.EUC-JP", "ERR_\xa4\xa2", "\xa4\xa2\xa4\xa4",
                                                       "\u3042\u3044"},
                                           CharsetCase{"C.UTF-8", "ERR_\u00c4", "\u00c4rger", "\u00c4rger"}),
                         [](const ::testing::TestParamInfo<CharsetCase>& info) {
                             std::string name = info.param.locale;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace assistant::testing
