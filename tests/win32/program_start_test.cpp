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

// The real CreateProcessA: the started program's own command line holds the
// arguments as given, whatever their blanks, quotes and signs.
TEST(ProgramStart, TheStartedProgramsCommandLineHoldsTheArgumentsAsGiven) {
    const test_support::TempFolder folder;
    const std::string self = modulePath();
    const std::string helper = self.substr(0, self.find_last_of('\\') + 1) + "echo_command_line.exe";
    const std::string spaced = folder.file("with blank");
    ::CreateDirectoryA(spaced.c_str(), nullptr);
    const std::string program = spaced + "\\echo command line.exe";
    ASSERT_TRUE(::CopyFileA(helper.c_str(), program.c_str(), FALSE));

    const std::string out = folder.file("command line.txt");
    ASSERT_TRUE(::SetEnvironmentVariableA("ECHO_COMMAND_LINE", out.c_str()));
    ASSERT_TRUE(startProgram(program, {"Paper Jam", "G:\\", "say \"hi\"", "%PATH%", "a&b|c"}, true));
    std::optional<std::string> written;
    for (int i = 0; i < 200 && !(written = test_support::readWholeFile(out)); ++i) ::Sleep(20);
    ASSERT_TRUE(written);
    EXPECT_EQ(argumentsOf(*written), "Paper Jam G:\\ say \"hi\" %PATH% a&b|c");
    ::Sleep(100);  // the helper may still hold its file for a moment
    ::SetEnvironmentVariableA("ECHO_COMMAND_LINE", nullptr);
    ::DeleteFileA(program.c_str());
    ::RemoveDirectoryA(spaced.c_str());
    EXPECT_FALSE(startProgram(folder.file("absent.exe"), {}, false));
}

}  // namespace
}  // namespace assistant::platform::win32
