// The system services of the whole program on Linux: the plain services and
// what needs the locale, its formats and character set, the settings file and
// the locale identifier.
#pragma once

#include "platform/posix/plain_services.h"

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

    std::string formatShortDate(const LocalTime& time) override;
    std::string formatLongTime(const LocalTime& time) override;

    std::string decodeText(std::string&& bytes) override;
    std::string encodeText(std::string_view text) override;

    std::optional<SettingValue> querySetting(const std::string& keyPath, const std::string& name) override;
    bool storeSetting(const std::string& keyPath, const std::string& name, const SettingValue& value) override;

    std::uint32_t threadLocale() override;

private:
    RegionalFormats& formats();

    const std::string startedAs_;
    TextCodec& codec();

    // Made at first use, so that a start pays only for what it uses.
    std::unique_ptr<RegionalFormats> formats_;
    std::unique_ptr<TextCodec> codec_;
};

}  // namespace assistant::platform::posix
