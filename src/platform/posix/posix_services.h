// The system services of the whole program on Linux: the plain services and
// what needs the locale (its formats and character set, the settings file, the
// locale identifier), help viewers and started programs.
#pragma once

#include "platform/help_viewer.h"
#include "platform/posix/child_processes.h"
#include "platform/posix/plain_services.h"
#include "platform/posix/whole_program.h"

#include <memory>

namespace assistant::platform::posix {

class RegionalFormats;
class TextCodec;

class PosixServices : public PlainServices {
public:
    PosixServices(int argc, char** argv, WindowTrace* trace = nullptr);
    ~PosixServices() override;

    // The path that the hand-over program was started as, when it handed the
    // start on (whole_program.h), else this executable's own.
    std::string executablePath() override;
    // As the hand-over program handed the start on.
    bool commandPostedAlready() override { return handedOn_.posted; }

    // The desktop build's own help window, used when no viewer command is set.
    void setHelpViewer(HelpViewer* viewer) { helpViewer_ = viewer; }

    std::string formatShortDate(const LocalTime& time) override;
    std::string formatLongTime(const LocalTime& time) override;

    std::string decodeText(std::string&& bytes) override;
    std::string encodeText(std::string_view text) override;

    std::optional<SettingValue> querySetting(const std::string& keyPath, const std::string& name) override;
    bool storeSetting(const std::string& keyPath, const std::string& name, const SettingValue& value) override;

    // With ASSISTANT_HELP_VIEWER set, that program is started with the target
    // as its one argument and its pid is the result.
    std::intptr_t displayHelp(const std::string& target) override;
    void closeAllHelp() override;

    std::uint32_t threadLocale() override;

    // minimized has no meaning here.
    bool startProgram(const std::string& path, const std::vector<std::string>& arguments,
                      bool minimized) override;

private:
    RegionalFormats& formats();

    const HandedOn handedOn_;
    HelpViewer* helpViewer_ = nullptr;
    ChildProcesses programs_{false};
    ChildProcesses helpViewers_{true};
    TextCodec& codec();

    // Made at first use, so that a start pays only for what it uses.
    std::unique_ptr<RegionalFormats> formats_;
    std::unique_ptr<TextCodec> codec_;
};

}  // namespace assistant::platform::posix
