/*
 * Implements the system services by passing nearly every call to a free function of this namespace
 * or to a member object. What the class adds is small: it keeps the command line and executable
 * path from construction, converts registry names to the ANSI code page, and writes the exit event
 * before the process ends. File and program paths go on as they are given, without such a
 * conversion.
 */
#include "platform/win32/win32_services.h"

#include "platform/win32/ansi_text.h"
#include "platform/win32/instance_marker.h"
#include "platform/win32/mailbox_files.h"
#include "platform/win32/plain_files.h"
#include "platform/win32/process_info.h"
#include "platform/win32/program_start.h"
#include "platform/win32/registry_settings.h"
#include "platform/win32/win32_locale.h"

#include <windows.h>

namespace assistant::platform::win32 {

// The trace is borrowed, not owned: it may be null, and otherwise must outlive the last call of
// endProcess.
Win32Services::Win32Services(WindowTrace* trace)
    : trace_(trace), commandLine_(argumentsOf(::GetCommandLineA())), executablePath_(modulePath()) {}

// The path is the one kept from construction, but the resource is read from the file anew on each
// call.
VersionInfo Win32Services::versionInfo() { return readVersionInfo(executablePath_); }

// The result of the write is ignored: with no standard error to write to, the line is lost and the
// caller goes on.
void Win32Services::reportFailure(const std::string& line) {
    const std::string text = line + "\r\n";
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void Win32Services::endProcess(int code) {
    // The event has to come first, because nothing after ExitProcess runs. Destructors of objects
    // still on the stack do not run either.
    if (trace_) trace_->exitEvent(code);
    ::ExitProcess(static_cast<UINT>(code));
}

// The win32 prefix here and below is needed: inside the class the bare name would find the member
// itself, which would then call itself without end.
std::string Win32Services::formatShortDate(const LocalTime& time) { return win32::formatShortDate(time); }

std::string Win32Services::formatLongTime(const LocalTime& time) { return win32::formatLongTime(time); }

std::string Win32Services::decodeText(std::string&& bytes) { return ansiToUtf8(bytes); }

std::string Win32Services::encodeText(std::string_view text) { return utf8ToAnsi(text); }

bool Win32Services::isOrdinaryFile(const std::string& path) { return win32::isOrdinaryFile(path); }

bool Win32Services::appendToExistingFile(const std::string& path, std::string_view bytes) {
    return win32::appendToExistingFile(path, bytes);
}

std::optional<std::string> Win32Services::readFile(const std::string& path) { return win32::readFile(path); }

std::optional<std::uint64_t> Win32Services::fileSize(const std::string& path) { return win32::fileSize(path); }

MailboxPost Win32Services::tryPostToMailbox(const std::string& path, std::string_view bytes) {
    return win32::tryPostToMailbox(path, bytes);
}

MailboxTake Win32Services::tryTakeMailbox(const std::string& path, const std::string& keptPath) {
    return win32::tryTakeMailbox(path, keptPath);
}

std::optional<std::string> Win32Services::readMailboxFile(const std::string& path) {
    return win32::readMailboxFile(path);
}

std::unique_ptr<AppendFile> Win32Services::openMailboxFile(const std::string& path) {
    return win32::openMailboxFile(path);
}

bool Win32Services::removeMailboxFile(const std::string& path) { return win32::removeMailboxFile(path); }

bool Win32Services::instanceExists(const std::string& name) { return win32::instanceExists(name); }

std::unique_ptr<InstanceMarker> Win32Services::createInstanceMarker(const std::string& name) {
    return win32::createInstanceMarker(name);
}

std::optional<SettingValue> Win32Services::querySetting(const std::string& keyPath, const std::string& name) {
    // Key path and name arrive in UTF-8, while the registry functions take ANSI text. The value's
    // type and bytes are returned as stored, with no decoding.
    return queryRegistryValue(utf8ToAnsi(keyPath), utf8ToAnsi(name));
}

bool Win32Services::storeSetting(const std::string& keyPath, const std::string& name, const SettingValue& value) {
    // The names are converted just as in querySetting, so both reach the same value; the value's
    // bytes are written unchanged.
    return storeRegistryValue(utf8ToAnsi(keyPath), utf8ToAnsi(name), value);
}

// Help goes through the one help_ member, which closeAllHelp uses too.
std::intptr_t Win32Services::displayHelp(const std::string& target) { return help_.displayTopic(target); }

void Win32Services::closeAllHelp() { help_.closeAll(); }

std::uint32_t Win32Services::threadLocale() { return win32::threadLocale(); }

std::string Win32Services::defaultAnsiCodePageText(std::uint32_t locale) {
    return win32::defaultAnsiCodePageText(locale);
}

bool Win32Services::startProgram(const std::string& path, const std::vector<std::string>& arguments,
                                 bool minimized) {
    // False for a path that contains a quote or when the process cannot be created; true says only
    // that it was started, not how it ended.
    return win32::startProgram(path, arguments, minimized);
}

}  // namespace assistant::platform::win32
