/*
 * Sets each Win32 service against a second witness: the reg tool for stored settings,
 * FindWindowExA and a helper process for the instance marker, a logging control for the help
 * calls. Names of keys and windows carry the process id, so parallel runs do not disturb each
 * other. The helper program and the fake control are looked up in the folder of the test program
 * itself, so they have to lie beside it.
 */
#include "platform/win32/ansi_text.h"
#include "platform/win32/html_help.h"
#include "platform/win32/instance_marker.h"
#include "platform/win32/process_info.h"
#include "platform/win32/registry_settings.h"
#include "platform/win32/win32_locale.h"

#include "win32/win32_test_support.h"

#include <cstdio>
#include <vector>

namespace assistant::platform::win32 {
namespace {

using test_support::readWholeFile;

// A key of its own per run, removed afterwards, so that runs never meet.
class RegistrySettings : public ::testing::Test {
protected:
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, root.c_str()); }
    const std::string root = "Software\\KelvodyneTests\\" + std::to_string(::GetCurrentProcessId());
    // Members are initialised in the order they are declared, so root has to stay above keyPath.
    const std::string keyPath = root + "\\Tarvik\\TARVIKMON";
};

// The system's reg tool reads what is stored, and what it adds is read back.
TEST_F(RegistrySettings, TheSystemsOwnRegToolAgrees) {
    // Error output is discarded, and a pipe that does not open yields an empty string, so a
    // failing tool shows up in the expectations that follow.
    const auto reg = [](const std::string& arguments) {
        std::string output;
        if (FILE* pipe = ::_popen(("reg " + arguments + " 2>nul").c_str(), "r")) {
            char buffer[512];
            while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
            ::_pclose(pipe);
        }
        return output;
    };
    // A DWORD is stored lowest byte first, so 5 is 05 00 00 00. The length 4 is given because the
    // literal would otherwise end at its first zero byte.
    ASSERT_TRUE(storeRegistryValue(keyPath, "ShowCard", {kRegDword, std::string("\5\0\0\0", 4)}));
    const std::string listed = reg("query \"HKCU\\" + keyPath + "\" /v ShowCard");
    EXPECT_NE(listed.find("REG_DWORD"), std::string::npos) << listed;
    EXPECT_NE(listed.find("0x5"), std::string::npos) << listed;
    reg("add \"HKCU\\" + keyPath + "\" /v Added /t REG_DWORD /d 7 /f");
    const std::optional<SettingValue> added = queryRegistryValue(keyPath, "Added");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->type, kRegDword);
    EXPECT_EQ(added->bytes, std::string("\7\0\0\0", 4));
}

TEST(ProcessInfo, TheProgramCarriesItsVersionResource) {
    const VersionInfo info = readVersionInfo(ASSISTANT_WINDOWS_EXE);
    EXPECT_EQ(info.fileVersion, "5.00.0017");
    EXPECT_EQ(info.productVersion, "5.00.0017");
    EXPECT_EQ(info.companyName, "Kelvodyne");
    EXPECT_EQ(info.legalCopyright, "Copyright (c) 2003");
    EXPECT_EQ(readVersionInfo(modulePath()).companyName, "") << "a program without the resource has no values";
    // Mapped as data, the program's resources can be read without any of its code running.
    HMODULE program = ::LoadLibraryExA(ASSISTANT_WINDOWS_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(program);
    EXPECT_TRUE(::FindResourceA(program, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(14))) << "the icon group";
    ::FreeLibrary(program);
}

// The code pages' own mappings are the service contract's; here what Windows
// puts in place of what does not convert.
TEST(AnsiText, InvalidBytesAndWhatTheCodePageCannotHoldAreReplaced) {
    // The byte ff cannot occur in UTF-8, so it turns into U+FFFD, which is ef bf bd in UTF-8.
    EXPECT_EQ(ansiToUtf8("ok \xff", CP_UTF8), "ok \xef\xbf\xbd");
    // The three bytes are a single character, U+30C6, hence one question mark and not three.
    EXPECT_EQ(utf8ToAnsi("\xe3\x83\x86", 1252), "?") << "what the code page cannot hold";
}

// The tests run with LANG=en_US.UTF-8, which Wine maps to English (United States).
TEST(Locale, TheThreadLocaleItsCodePagesAndRegionalFormats) {
    EXPECT_EQ(threadLocale(), 0x0409u);
    EXPECT_EQ(defaultAnsiCodePageText(0x0409), "1252");
    EXPECT_EQ(defaultAnsiCodePageText(0x0411), "932");
    EXPECT_EQ(defaultAnsiCodePageText(0x0419), "1251");
    EXPECT_EQ(defaultAnsiCodePageText(0x0804), "936");
    EXPECT_EQ(defaultAnsiCodePageText(0x0404), "950");
    const LocalTime time{2026, 1, 5, 20, 4, 9};
    EXPECT_EQ(formatShortDate(time), "1/5/2026");
    EXPECT_EQ(formatLongTime(time), "8:04:09 PM");
}

TEST(InstanceMarker, AHiddenTopLevelWindowTitledWithTheName) {
    const std::string name = "tarvik_marker_" + std::to_string(::GetCurrentProcessId());
    EXPECT_FALSE(instanceExists(name));
    {
        const std::unique_ptr<InstanceMarker> marker = createInstanceMarker(name);
        ASSERT_TRUE(marker);
        EXPECT_TRUE(instanceExists(name));
        // With no parent given the search covers top-level windows only, so a message-only window
        // would not be found here.
        HWND window = ::FindWindowExA(nullptr, nullptr, nullptr, name.c_str());
        EXPECT_FALSE(::IsWindowVisible(window));
        EXPECT_EQ(::GetParent(window), nullptr);
        marker->rename("--------");
        EXPECT_FALSE(instanceExists(name)) << "a start after the rename becomes resident";
        EXPECT_EQ(::FindWindowExA(nullptr, nullptr, nullptr, "--------"), window);
    }
    EXPECT_EQ(::FindWindowExA(nullptr, nullptr, nullptr, "--------"), nullptr) << "gone with its marker";
}

TEST(InstanceMarker, AWindowOfAnotherProgramWithTheTitleCountsAndOneOfOurOwnDoesNot) {
    const std::string name = "tarvik_foreign_" + std::to_string(::GetCurrentProcessId());
    {
        // This process's own window with the title (a window platform mirrors the poll window's).
        HWND own = ::CreateWindowExA(0, "STATIC", name.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                     ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(own);
        // The two calls differ on purpose of the check: instanceExists counts a window of this
        // very process, while createInstanceMarker passes over it and still hands out a marker.
        EXPECT_TRUE(instanceExists(name));
        EXPECT_NE(createInstanceMarker(name), nullptr);
        ::DestroyWindow(own);
    }
    const std::string self = modulePath();
    // The buffer is not const because CreateProcessA takes a writable command line. The name holds
    // no blanks, so it reaches the helper unquoted as its first argument.
    std::string line = "\"" + self.substr(0, self.find_last_of('\\') + 1) + "titled_window.exe\" " + name;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION other{};
    ASSERT_TRUE(::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &other));
    // The helper needs time to make its window; the wait ends at the first sighting or after 200
    // rounds of 20 ms, about four seconds.
    for (int i = 0; i < 200 && !instanceExists(name); ++i) ::Sleep(20);
    EXPECT_TRUE(instanceExists(name));
    EXPECT_EQ(createInstanceMarker(name), nullptr) << "another program's window is the resident instance";
    ::TerminateProcess(other.hProcess, 0);
    ::WaitForSingleObject(other.hProcess, 5000);
    ::CloseHandle(other.hProcess);
    ::CloseHandle(other.hThread);
}

// The fake control is loaded into this process and finds its log through the environment, so the
// variable is set before each test and removed after it.
class HtmlHelpCalls : public ::testing::Test {
protected:
    void SetUp() override { ::SetEnvironmentVariableA("ASSISTANT_FAKE_HELP_LOG", log.c_str()); }
    void TearDown() override { ::SetEnvironmentVariableA("ASSISTANT_FAKE_HELP_LOG", nullptr); }
    static std::string besideTests(const std::string& file) {
        const std::string self = modulePath();
        return self.substr(0, self.find_last_of('\\') + 1) + file;
    }
    test_support::TempFolder folder;
    // Built from folder, so it must be declared after it.
    const std::string log = folder.file("calls.txt");
};

TEST_F(HtmlHelpCalls, DisplayGoesToHtmlHelpWithTheDesktopAsOwnerAndCloseAllEndsIt) {
    HtmlHelp help(besideTests("fake_hhctrl.ocx"));
    help.closeAll();
    // readWholeFile gives no value for a file that does not exist, so this proves that the fake
    // was not called at all, not merely that it wrote nothing.
    EXPECT_FALSE(readWholeFile(log)) << "no close before the viewer was ever used";
    const std::string target = "C:\\Program Files\\Assistant\\..\\Parvela\\Help\\Printer02.chm::/e01.htm";
    EXPECT_EQ(help.displayTopic(target), 0x1234);
    help.closeAll();
    // Each line is owner, command, data and file. The topic goes through with its ".." unresolved,
    // and closing is command 18 with neither owner nor file.
    EXPECT_EQ(readWholeFile(log), "desktop 0 0 " + target + "\nnull 18 0 (null)\n");
}

TEST_F(HtmlHelpCalls, AMissingControlShowsNothingAndStopsNothing) {
    HtmlHelp help(folder.file("absent.ocx"));
    EXPECT_EQ(help.displayTopic("x.chm"), 0);
    help.closeAll();
}

TEST(HtmlHelpViewer, TheSystemViewerOpensTheHelpFileAndClosesIt) {
    HtmlHelp help;
    const std::intptr_t window = help.displayTopic(std::string(ASSISTANT_WINDOWS_HELP) + "::/card_sd.htm");
    ASSERT_NE(window, 0);
    EXPECT_TRUE(::IsWindow(reinterpret_cast<HWND>(window)));
    help.closeAll();
    EXPECT_FALSE(::IsWindow(reinterpret_cast<HWND>(window)));
}

}  // namespace
}  // namespace assistant::platform::win32
