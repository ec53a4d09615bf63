// The Windows services as a subject of the service contract, on real files in a
// folder of the test's own and a registry key of the test's own, removed after.
#pragma once

#include "contract/service_contract.h"
#include "platform/win32/ansi_text.h"
#include "platform/win32/process_info.h"
#include "platform/win32/win32_services.h"
#include "win32/win32_test_support.h"

namespace assistant::testing {

class Win32Subject {
public:
    static constexpr bool kHelpInCodePage = true;  // the Windows build encodes the help's index files
    static constexpr const char* kName = "win32";

    ~Win32Subject() {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str());
        if (program_.empty()) return;
        ::SetEnvironmentVariableA("ECHO_COMMAND_LINE", nullptr);
        // The recorder may hold its own file for a moment after it wrote.
        for (int attempt = 0; attempt < 100 && !::DeleteFileA(program_.c_str()); ++attempt) ::Sleep(20);
        ::RemoveDirectoryA(program_.substr(0, program_.find_last_of('\\')).c_str());
    }
    platform::SystemServices& services() { return services_; }
    std::string path(const std::string& name) const { return folder_.file(name); }
    void write(const std::string& path, const std::string& bytes) {
        platform::win32::test_support::writeWholeFile(path, bytes);
    }
    std::optional<std::string> read(const std::string& path) const {
        return platform::win32::test_support::readWholeFile(path);
    }
    void makeFolder(const std::string& path) { ::CreateDirectoryA(path.c_str(), nullptr); }
    // Another process's handle: a poster's shares nothing, a taker's lets readers in.
    std::shared_ptr<void> holdAsPoster(const std::string& path) {
        return std::make_shared<platform::win32::test_support::HeldFile>(path, GENERIC_READ | GENERIC_WRITE, 0);
    }
    std::shared_ptr<void> holdAsTaker(const std::string& path) {
        return std::make_shared<platform::win32::test_support::HeldFile>(path, GENERIC_READ, FILE_SHARE_READ);
    }
    bool hide(const std::string& path, FileAttribute attribute) {
        return ::SetFileAttributesA(path.c_str(), attribute == FileAttribute::Hidden ? FILE_ATTRIBUTE_HIDDEN
                                                                                     : FILE_ATTRIBUTE_SYSTEM);
    }
    std::string settingsKey() const { return root_ + "\\Tarvik\\TARVIKMON"; }
    bool secondName(const std::string& path, const std::string& other) {
        return ::CreateHardLinkA(other.c_str(), path.c_str(), nullptr);
    }
    std::string decode(const std::string& bytes, int codePage) const {
        return platform::win32::ansiToUtf8(bytes, static_cast<UINT>(codePage));
    }
    std::string encode(const std::string& text, int codePage) const {
        return platform::win32::utf8ToAnsi(text, static_cast<UINT>(codePage));
    }
    // The test helper beside this program, which writes the whole command line it reads.
    std::string recorder() {
        const std::string self = platform::win32::modulePath();
        const std::string helper = self.substr(0, self.find_last_of('\\') + 1) + "echo_command_line.exe";
        const std::string spaced = folder_.file("with blank");
        ::CreateDirectoryA(spaced.c_str(), nullptr);
        program_ = spaced + "\\echo command line.exe";
        EXPECT_TRUE(::CopyFileA(helper.c_str(), program_.c_str(), FALSE)) << helper;
        recorded_ = folder_.file("command line.txt");
        ::SetEnvironmentVariableA("ECHO_COMMAND_LINE", recorded_.c_str());
        return program_;
    }
    std::optional<std::string> recorded() const {
        const std::optional<std::string> line = platform::win32::test_support::readWholeFile(recorded_);
        return line ? std::optional<std::string>(platform::win32::argumentsOf(*line)) : std::nullopt;
    }

private:
    static inline int counter_ = 0;
    platform::win32::test_support::TempFolder folder_;
    const std::string root_ = "Software\\KelvodyneTests\\contract-" + std::to_string(::GetCurrentProcessId()) + "-" +
                              std::to_string(counter_++);
    platform::win32::Win32Services services_;
    std::string program_, recorded_;
};

}  // namespace assistant::testing
