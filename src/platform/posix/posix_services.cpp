/*
 * Adds to the plain services what depends on the locale, the settings file, help viewers and
 * started programs. What the hand-over program passed on is taken once, in the constructor, and
 * decides executablePath from then on. Formats and codec are built by their accessors at the first
 * call that needs them and then kept for the life of the object.
 */
#include "platform/posix/posix_services.h"

#include "platform/posix/environment_locale.h"
#include "platform/posix/posix_locale.h"
#include "platform/posix/regional_formats.h"
#include "platform/posix/settings_file.h"
#include "platform/posix/text_codec.h"

#include <cstdlib>

namespace assistant::platform::posix {

PosixServices::PosixServices(int argc, char** argv, WindowTrace* trace)
    : PlainServices(argc, argv, trace), handedOn_(takeHandedOn()) {}

// Defined here because the unique_ptr members need the complete RegionalFormats and TextCodec,
// which the header only declares.
PosixServices::~PosixServices() = default;

std::string PosixServices::executablePath() {
    return handedOn_.startedAs.empty() ? PlainServices::executablePath() : handedOn_.startedAs;
}

std::string PosixServices::formatShortDate(const LocalTime& time) { return formats().shortDate(time); }

std::string PosixServices::formatLongTime(const LocalTime& time) { return formats().longTime(time); }

std::string PosixServices::decodeText(std::string&& bytes) { return codec().toUtf8(std::move(bytes)); }

std::string PosixServices::encodeText(std::string_view text) { return codec().fromUtf8(text); }

std::optional<SettingValue> PosixServices::querySetting(const std::string& keyPath, const std::string& name) {
    return querySettingFile(settingsFilePath(), keyPath, name);
}

bool PosixServices::storeSetting(const std::string& keyPath, const std::string& name, const SettingValue& value) {
    return storeSettingFile(settingsFilePath(), keyPath, name, value);
}

std::intptr_t PosixServices::displayHelp(const std::string& target) {
    const char* viewer = std::getenv("ASSISTANT_HELP_VIEWER");
    // A viewer command that is set but empty counts as not set.
    if (viewer && *viewer) {
        const pid_t pid = helpViewers_.start(viewer, {target});
        // A failed start gives 0 and does not fall back to the built-in help window.
        return pid > 0 ? pid : 0;
    }
    return helpViewer_ ? helpViewer_->display(target) : 0;
}

void PosixServices::closeAllHelp() {
    // Both kinds are closed, whichever of them displayHelp used.
    helpViewers_.terminateAll();
    if (helpViewer_) helpViewer_->closeAll();
}

std::uint32_t PosixServices::threadLocale() { return posixThreadLocale(); }

bool PosixServices::startProgram(const std::string& path, const std::vector<std::string>& arguments, bool) {
    return programs_.start(path, arguments) > 0;
}

RegionalFormats& PosixServices::formats() {
    if (!formats_) formats_ = std::make_unique<RegionalFormats>();
    return *formats_;
}

TextCodec& PosixServices::codec() {
    // The character set is asked for only here, so decodeText and encodeText share one codec and
    // agree on it.
    if (!codec_) codec_ = std::make_unique<TextCodec>(EnvironmentLocale(LocaleCategory::Ctype).charset());
    return *codec_;
}

}  // namespace assistant::platform::posix
