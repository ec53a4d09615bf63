// The system services on Win32, with the "A" functions and the ANSI code page:
// the process, files with CreateFile's sharing modes, the hidden-window
// instance marker, the registry, HTML Help, started programs and the locale.
#pragma once

#include "platform/system_services.h"
#include "platform/win32/html_help.h"
#include "platform/win32/win32_clock.h"
#include "platform/window_trace.h"

#include <string>

namespace assistant::platform::win32 {

class Win32Services : public SystemServices {
public:
    // trace, when given, receives the exit event of endProcess.
    explicit Win32Services(WindowTrace* trace = nullptr);

    std::string commandLine() override { return commandLine_; }
    // Taken once, at start: the file may be replaced or removed while the resident runs.
    std::string executablePath() override { return executablePath_; }
    char pathSeparator() const override { return '\\'; }
    // One program does the whole start: nothing is posted before it runs.
    bool commandPostedAlready() override { return false; }
    VersionInfo versionInfo() override;
    void reportFailure(const std::string& line) override;
    [[noreturn]] void endProcess(int code) override;
    Clock& clock() override { return clock_; }

    std::string formatShortDate(const LocalTime& time) override;
    std::string formatLongTime(const LocalTime& time) override;

    std::string decodeText(std::string&& bytes) override;
    std::string encodeText(std::string_view text) override;

    bool isOrdinaryFile(const std::string& path) override;
    bool appendToExistingFile(const std::string& path, std::string_view bytes) override;
    std::optional<std::string> readFile(const std::string& path) override;
    std::optional<std::uint64_t> fileSize(const std::string& path) override;
    MailboxPost tryPostToMailbox(const std::string& path, std::string_view bytes) override;
    MailboxTake tryTakeMailbox(const std::string& path, const std::string& keptPath) override;
    std::optional<std::string> readMailboxFile(const std::string& path) override;
    std::unique_ptr<AppendFile> openMailboxFile(const std::string& path) override;
    bool removeMailboxFile(const std::string& path) override;

    bool instanceExists(const std::string& name) override;
    std::unique_ptr<InstanceMarker> createInstanceMarker(const std::string& name) override;

    std::optional<SettingValue> querySetting(const std::string& keyPath, const std::string& name) override;
    bool storeSetting(const std::string& keyPath, const std::string& name, const SettingValue& value) override;

    std::intptr_t displayHelp(const std::string& target) override;
    void closeAllHelp() override;

    std::uint32_t threadLocale() override;
    std::string defaultAnsiCodePageText(std::uint32_t locale) override;

    bool startProgram(const std::string& path, const std::vector<std::string>& arguments,
                      bool minimized) override;

private:
    WindowTrace* trace_;
    std::string commandLine_;
    std::string executablePath_;
    Win32Clock clock_;
    HtmlHelp help_;
};

}  // namespace assistant::platform::win32
