// The Linux services that a hand-over needs: the process, files with flock
// standing in for share modes, the mailbox, the instance marker, the clock. What
// needs the locale (its formats and character set, the settings file, the locale
// identifier) or starts programs (help viewers, the test console's starts) is
// left to the class on top.
#pragma once

#include "platform/posix/system_clock.h"
#include "platform/system_services.h"
#include "platform/window_trace.h"

#include <string>

namespace assistant::platform::posix {

class PlainServices : public SystemServices {
public:
    // trace, when given, receives the exit event of endProcess.
    PlainServices(int argc, char** argv, WindowTrace* trace);

    void setWindowTrace(WindowTrace* trace) { trace_ = trace; }
    // The instance marker and the mailbox are found and made only within this scope (a
    // display); "" for the user's whole login.
    void setInstanceScope(std::string scope);

    std::string commandLine() override { return commandLine_; }
    std::string executablePath() override;
    // The hand-over program is always the first program of a start.
    bool commandPostedAlready() override { return false; }
    char pathSeparator() const override { return '/'; }
    VersionInfo versionInfo() override;
    void reportFailure(const std::string& line) override;
    [[noreturn]] void endProcess(int code) override;
    Clock& clock() override { return clock_; }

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

    std::string defaultAnsiCodePageText(std::uint32_t locale) override;

private:
    std::string commandLine_;
    std::string instanceScope_;
    std::string escapedScope_;
    // The poll takes three times a second: its two paths are scoped into
    // buffers kept here, so that an idle take allocates nothing.
    std::string takenPath_;
    std::string keptPath_;
    WindowTrace* trace_;
    SystemClock clock_;
};

}  // namespace assistant::platform::posix
