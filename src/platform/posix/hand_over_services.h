// The services of the hand-over program, which has no locale: it hands over only
// a command that reads the same in every character set (ASCII), so its text
// passes as it stands. The locale's formats, the settings, the locale
// identifier and starting programs are the whole program's (whole_program.h).
#pragma once

#include "platform/posix/plain_services.h"

namespace assistant::platform::posix {

class HandOverServices : public PlainServices {
public:
    using PlainServices::PlainServices;

    std::string formatShortDate(const LocalTime& time) override;
    std::string formatLongTime(const LocalTime& time) override;

    std::string decodeText(std::string&& bytes) override { return std::move(bytes); }
    std::string encodeText(std::string_view text) override { return std::string(text); }

    std::optional<SettingValue> querySetting(const std::string& keyPath, const std::string& name) override;
    bool storeSetting(const std::string& keyPath, const std::string& name, const SettingValue& value) override;

    std::intptr_t displayHelp(const std::string& target) override;
    void closeAllHelp() override;

    std::uint32_t threadLocale() override;

    bool startProgram(const std::string& path, const std::vector<std::string>& arguments,
                      bool minimized) override;
};

}  // namespace assistant::platform::posix
