// The run-time services of the operating system that the system's logic uses:
// process, files with their sharing rules, the instance marker, the per-user
// settings store, the help viewer, the locale and starting a program.
// Each operation does one attempt; retries and rules live in the logic.
#pragma once

#include "platform/clock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assistant::platform {

struct VersionInfo {
    std::string fileVersion, productVersion, companyName, legalCopyright;
};

// The process ends: thrown by test doubles of endProcess so that a test can see
// it. Deliberately not a std::exception, so that no swallowed step catches it.
struct ProcessEnded {
    int code;
};

enum class MailboxStatus { Taken, Missing, Busy };

struct MailboxTake {
    MailboxStatus status = MailboxStatus::Missing;
    std::string bytes;  // the whole file, with status Taken
    bool kept = false;  // moved to the kept path (not removed), with status Taken
};

// One attempt of a post: done, or why not, in a few words for a person
// ("tarvikmon.tmp is a symbolic link").
struct MailboxPost {
    bool posted = false;
    std::string failure;
};

// A file that one run appends to while it lasts, opened once for it.
class AppendFile {
public:
    virtual ~AppendFile() = default;
    virtual bool append(std::string_view bytes) = 0;
};

// The mark by which a later start finds the resident instance.
class InstanceMarker {
public:
    virtual ~InstanceMarker() = default;
    virtual void rename(const std::string& name) = 0;
};

// A registry value as stored: its type number (4 for a 32-bit number) and bytes.
struct SettingValue {
    std::uint32_t type = 0;
    std::string bytes;
};

inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

class SystemServices {
public:
    virtual ~SystemServices() = default;

    // Process.
    // The arguments as one text in the system's code page: neither decoded nor trimmed.
    virtual std::string commandLine() = 0;
    // Full path; empty when it cannot be had. The logic asks once, at start.
    virtual std::string executablePath() = 0;
    virtual char pathSeparator() const = 0;
    virtual VersionInfo versionInfo() = 0;
    // True in a start whose command is in the mailbox already: the start that
    // posted it found the resident gone afterwards and goes on as this process.
    virtual bool commandPostedAlready() = 0;
    // One line for whoever started the process (its standard error), saying why
    // the start failed; the line end is added here.
    virtual void reportFailure(const std::string& line) = 0;
    [[noreturn]] virtual void endProcess(int code) = 0;
    virtual Clock& clock() = 0;

    // The user's regional formats.
    virtual std::string formatShortDate(const LocalTime& time) = 0;
    virtual std::string formatLongTime(const LocalTime& time) = 0;

    // Text files are in the system's code page; the logic works in UTF-8. Bytes
    // that are already what the logic reads may be moved out and handed back,
    // not copied; a decode that fails leaves them as they were.
    virtual std::string decodeText(std::string&& bytes) = 0;
    virtual std::string encodeText(std::string_view text) = 0;

    // Files.
    // A plain file, not a link to one; on Windows not hidden or system either, as a search for
    // ordinary files passes over those.
    virtual bool isOrdinaryFile(const std::string& path) = 0;
    // Appends in a single write to an ordinary file that exists, never through a
    // link; never creates it. A write cut short is taken back.
    virtual bool appendToExistingFile(const std::string& path, std::string_view bytes) = 0;
    virtual std::optional<std::string> readFile(const std::string& path) = 0;
    // The size of a plain file; nothing when there is none.
    virtual std::optional<std::uint64_t> fileSize(const std::string& path) = 0;
    // One attempt of each side of the mailbox, with their sharing rules: the post
    // holds the file exclusively, the take admits readers but no writer and,
    // while it still holds the file, moves it to keptPath (where nothing may be
    // yet), or removes it where it cannot be moved. Neither side takes a link,
    // another user's file or anything but a plain file; a post that fails leaves
    // no file that it made.
    virtual MailboxPost tryPostToMailbox(const std::string& path, std::string_view bytes) = 0;
    virtual MailboxTake tryTakeMailbox(const std::string& path, const std::string& keptPath) = 0;
    // The other files beside the mailbox (a batch kept until it has run, the
    // count of its commands run): read whole, or opened for appending (made when
    // missing), with the mailbox's refusals, nothing when missing or refused; and
    // removed, true when nothing is left at the path.
    virtual std::optional<std::string> readMailboxFile(const std::string& path) = 0;
    virtual std::unique_ptr<AppendFile> openMailboxFile(const std::string& path) = 0;
    virtual bool removeMailboxFile(const std::string& path) = 0;

    // Instance marker. create gives null when the name is taken already.
    virtual bool instanceExists(const std::string& name) = 0;
    virtual std::unique_ptr<InstanceMarker> createInstanceMarker(const std::string& name) = 0;

    // Per-user settings under HKEY_CURRENT_USER; keyPath uses "\" between keys.
    virtual std::optional<SettingValue> querySetting(const std::string& keyPath, const std::string& name) = 0;
    // Creates every missing key of the path; false when nothing could be written.
    virtual bool storeSetting(const std::string& keyPath, const std::string& name, const SettingValue& value) = 0;

    // Help viewer: target is the help file path, optionally "::/" and a topic.
    virtual std::intptr_t displayHelp(const std::string& target) = 0;
    virtual void closeAllHelp() = 0;

    // Locale: the thread's Windows locale identifier and, for an identifier, the
    // text that LOCALE_IDEFAULTANSICODEPAGE gives (empty when unknown).
    virtual std::uint32_t threadLocale() = 0;
    virtual std::string defaultAnsiCodePageText(std::uint32_t locale) = 0;

    // Starts a program without a shell, its arguments in the system's code page. The
    // started program's command line is the arguments as they stand, one blank apart
    // (on Linux each is an argument of its own, and the program joins them so).
    virtual bool startProgram(const std::string& path, const std::vector<std::string>& arguments,
                              bool minimized) = 0;
};

}  // namespace assistant::platform
