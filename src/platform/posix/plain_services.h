// The Linux services that need no locale: the process, files with flock standing
// in for share modes, the mailbox, the instance marker, the clock, help viewers
// and started programs. What needs the locale (its formats and character set,
// the settings file, the locale identifier) is left to the class on top.
#pragma once

#include "platform/help_viewer.h"
#include "platform/posix/child_processes.h"
#include "platform/posix/system_clock.h"
#include "platform/system_services.h"
#include "platform/window_trace.h"

#include <string>
#include <utility>

namespace assistant::platform::posix {

class PlainServices : public SystemServices {
public:
    // trace, when given, receives the exit event of endProcess.
    PlainServices(int argc, char** argv, WindowTrace* trace);

    void setWindowTrace(WindowTrace* trace) { trace_ = trace; }
    // The instance marker and the mailbox are found and made only within this scope (a
    // display); "" for the user's whole login.
    void setInstanceScope(std::string scope) { instanceScope_ = std::move(scope); }
    // The desktop build's own help window, used when no viewer command is set.
    void setHelpViewer(HelpViewer* viewer) { helpViewer_ = viewer; }

    std::string commandLine() override { return commandLine_; }
    std::string executablePath() override;
    char pathSeparator() const override { return '/'; }
    VersionInfo versionInfo() override;
    void reportFailure(const std::string& line) override;
    [[noreturn]] void endProcess(int code) override;
    Clock& clock() override { return clock_; }

    bool isOrdinaryFile(const std::string& path) override;
    bool appendToExistingFile(const std::string& path, std::string_view bytes) override;
    std::optional<std::string> readFile(const std::string& path) override;
    MailboxPost tryPostToMailbox(const std::string& path, std::string_view bytes) override;
    MailboxTake tryTakeMailbox(const std::string& path, const std::string& keptPath) override;
    std::optional<std::string> readMailboxFile(const std::string& path) override;
    std::unique_ptr<AppendFile> openMailboxFile(const std::string& path) override;
    bool removeMailboxFile(const std::string& path) override;

    bool instanceExists(const std::string& name) override;
    std::unique_ptr<InstanceMarker> createInstanceMarker(const std::string& name) override;

    // With ASSISTANT_HELP_VIEWER set, that program is started with the target
    // as its one argument and its pid is the result.
    std::intptr_t displayHelp(const std::string& target) override;
    void closeAllHelp() override;

    std::string defaultAnsiCodePageText(std::uint32_t locale) override;

    // minimized has no meaning here.
    bool startProgram(const std::string& path, const std::vector<std::string>& arguments,
                      bool minimized) override;

private:
    std::string commandLine_;
    std::string instanceScope_;
    WindowTrace* trace_;
    HelpViewer* helpViewer_ = nullptr;
    SystemClock clock_;
    ChildProcesses programs_{false};
    ChildProcesses helpViewers_{true};
};

}  // namespace assistant::platform::posix
