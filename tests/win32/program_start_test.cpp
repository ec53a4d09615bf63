/*
 * Checks the two sides of command-line text against each other: buildCommandLine puts the quoted
 * path in front of the arguments, and argumentsOf takes off whatever path stands there. Both tests
 * run over tables of strings and start no process.
 */
#include "platform/win32/process_info.h"
#include "platform/win32/program_start.h"

#include "win32/win32_test_support.h"

#include <vector>

namespace assistant::platform::win32 {
namespace {

TEST(CommandLine, TheArgumentsAreTheRawTextAfterTheProgramsPath) {
    // Blanks before the path and between path and arguments are dropped, those inside and behind
    // the arguments stay. A closing quote ends the path even without a blank.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tarvikmon.exe", ""},
        {"tarvikmon.exe E01 G:\\", "E01 G:\\"},
        {"\"C:\\Program Files\\Assistant\\tarvikmon.exe\" E01  G:\\ ", "E01  G:\\ "},
        {"\"C:\\A B\\tarvikmon.exe\"E01", "E01"},
        {"  C:\\tarvikmon.exe \t \"quoted text\" x", "\"quoted text\" x"},
        {"\"C:\\unterminated", ""},
    };
    for (const auto& [line, arguments] : cases) EXPECT_EQ(argumentsOf(line), arguments) << line;
}

// What the test console starts: the code and the drive, read back as they stand.
TEST(CommandLine, TheArgumentsGoOnTheCommandLineAsTheyStandAfterTheQuotedPath) {
    const std::string path = "C:\\Program Files\\Assistant\\tarvikmon.exe";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, ""},
        {{"E01", "G:\\"}, "E01 G:\\"},
        {{"Paper Jam", "G:\\"}, "Paper Jam G:\\"},
        {{"say \"hi\"", "G:\\"}, "say \"hi\" G:\\"},
        {{"G:\\"}, "G:\\"},
    };
    for (const auto& [arguments, text] : cases) {
        const std::string line = buildCommandLine(path, arguments);
        EXPECT_EQ(line, "\"" + path + "\"" + (text.empty() ? "" : " " + text));
        EXPECT_EQ(argumentsOf(line), text) << line;
    }
}

}  // namespace
}  // namespace assistant::platform::win32
