#include "platform/win32/process_info.h"
#include "platform/win32/program_start.h"

#include "win32/win32_test_support.h"

#include <vector>

namespace assistant::platform::win32 {
namespace {

TEST(CommandLine, TheArgumentsAreTheRawTextAfterTheProgramsPath) {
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

TEST(CommandLine, EachArgumentIsQuotedAsTheRuntimeReadsItBack) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"E01", "E01"},        {"G:\\", "G:\\"},           {"", "\"\""},
        {"a b", "\"a b\""},    {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\A B\\", "\"C:\\A B\\\\\""},                  {"x\\\\\"y", "\"x\\\\\\\\\\\"y\""},
    };
    for (const auto& [argument, quoted] : cases) EXPECT_EQ(quoteArgument(argument), quoted) << argument;
}

// The real CreateProcessA and the started program's own C runtime: every
// argument arrives as it was given, whatever the blanks, quotes and backslashes.
TEST(ProgramStart, TheStartedProgramGetsEveryArgumentAsGiven) {
    const test_support::TempFolder folder;
    const std::string self = modulePath();
    const std::string helper = self.substr(0, self.find_last_of('\\') + 1) + "echo_arguments.exe";
    const std::string spaced = folder.file("with blank");
    ::CreateDirectoryA(spaced.c_str(), nullptr);
    const std::string program = spaced + "\\echo arguments.exe";
    ASSERT_TRUE(::CopyFileA(helper.c_str(), program.c_str(), FALSE));

    const std::string out = folder.file("arguments.txt");
    const std::vector<std::string> arguments = {"E01 paper", "G:\\", "", "say \"hi\"", "C:\\A B\\", "%PATH%", "a&b|c"};
    std::vector<std::string> all = {out};
    all.insert(all.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(startProgram(program, all, true));

    std::string expected;
    for (const std::string& argument : arguments) expected += "[" + argument + "]\n";
    std::optional<std::string> written;
    for (int i = 0; i < 200 && !(written = test_support::readWholeFile(out)); ++i) ::Sleep(20);
    EXPECT_EQ(written, expected);
    ::Sleep(100);  // the helper may still hold its file for a moment
    ::DeleteFileA(program.c_str());
    ::RemoveDirectoryA(spaced.c_str());
    EXPECT_FALSE(startProgram(folder.file("absent.exe"), {}, false));
}

}  // namespace
}  // namespace assistant::platform::win32
