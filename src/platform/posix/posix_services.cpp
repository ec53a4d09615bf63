#include "platform/posix/posix_services.h"

#include "platform/posix/environment_locale.h"
#include "platform/posix/instance_marker.h"
#include "platform/posix/mailbox_files.h"
#include "platform/posix/plain_files.h"
#include "platform/posix/posix_locale.h"
#include "platform/posix/regional_formats.h"
#include "platform/posix/settings_file.h"
#include "platform/posix/text_codec.h"

#include "version_info.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace assistant::platform::posix {

PosixServices::PosixServices(int argc, char** argv, WindowTrace* trace) : trace_(trace) {
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine_ += ' ';
        commandLine_ += argv[i];
    }
}

PosixServices::~PosixServices() = default;

std::string PosixServices::executablePath() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // A path that fills the buffer may have been cut short.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return {};
    return std::string(buffer, static_cast<std::size_t>(length));
}

VersionInfo PosixServices::versionInfo() {
    return {version::kFileVersion, version::kProductVersion, version::kCompanyName, version::kLegalCopyright};
}

void PosixServices::reportFailure(const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
}

void PosixServices::endProcess(int code) {
    if (trace_) trace_->exitEvent(code);
    // No destructors and no flushing: the end is at once, as on Windows.
    ::_exit(code);
}

std::string PosixServices::formatShortDate(const LocalTime& time) { return formats().shortDate(time); }

std::string PosixServices::formatLongTime(const LocalTime& time) { return formats().longTime(time); }

std::string PosixServices::decodeText(std::string bytes) { return codec().toUtf8(std::move(bytes)); }

std::string PosixServices::encodeText(std::string_view text) { return codec().fromUtf8(text); }

bool PosixServices::isOrdinaryFile(const std::string& path) { return posix::isOrdinaryFile(path); }

bool PosixServices::appendToExistingFile(const std::string& path, std::string_view bytes) {
    return posix::appendToExistingFile(path, bytes);
}

std::optional<std::string> PosixServices::readFile(const std::string& path) { return posix::readFile(path); }

MailboxPost PosixServices::tryPostToMailbox(const std::string& path, std::string_view bytes) {
    return posix::tryPostToMailbox(scopedPath(path, instanceScope_), bytes);
}

MailboxTake PosixServices::tryTakeMailbox(const std::string& path) {
    return posix::tryTakeMailbox(scopedPath(path, instanceScope_));
}

bool PosixServices::instanceExists(const std::string& name) { return posix::instanceExists(name, instanceScope_); }

std::unique_ptr<InstanceMarker> PosixServices::createInstanceMarker(const std::string& name) {
    return posix::createInstanceMarker(name, instanceScope_);
}

std::optional<SettingValue> PosixServices::querySetting(const std::string& keyPath, const std::string& name) {
    return querySettingFile(settingsFilePath(), keyPath, name);
}

bool PosixServices::storeSetting(const std::string& keyPath, const std::string& name, const SettingValue& value) {
    return storeSettingFile(settingsFilePath(), keyPath, name, value);
}

std::intptr_t PosixServices::displayHelp(const std::string& target) {
    const char* viewer = std::getenv("ASSISTANT_HELP_VIEWER");
    if (viewer && *viewer) {
        const pid_t pid = helpViewers_.start(viewer, {target});
        return pid > 0 ? pid : 0;
    }
    return helpViewer_ ? helpViewer_->display(target) : 0;
}

void PosixServices::closeAllHelp() {
    helpViewers_.terminateAll();
    if (helpViewer_) helpViewer_->closeAll();
}

std::uint32_t PosixServices::threadLocale() { return posixThreadLocale(); }

std::string PosixServices::defaultAnsiCodePageText(std::uint32_t locale) {
    return posix::defaultAnsiCodePageText(locale);
}

bool PosixServices::startProgram(const std::string& path, const std::vector<std::string>& arguments, bool) {
    return programs_.start(path, arguments) > 0;
}

RegionalFormats& PosixServices::formats() {
    if (!formats_) formats_ = std::make_unique<RegionalFormats>();
    return *formats_;
}

TextCodec& PosixServices::codec() {
    if (!codec_) codec_ = std::make_unique<TextCodec>(EnvironmentLocale(LocaleCategory::Ctype).charset());
    return *codec_;
}

}  // namespace assistant::platform::posix
