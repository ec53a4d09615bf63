// In-memory system services for unit tests: files, mailbox, marker, settings,
// help viewer and a clock that moves only when told to (or when slept on).
#pragma once

#include "platform/system_services.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace assistant::testing {

class FakeClock : public platform::Clock {
public:
    platform::LocalTime localNow() override { return platform::fromSerialSeconds(baseSeconds_ + ms_ / 1000 + offsetSeconds_); }
    std::int64_t monotonicMs() override { return ms_; }
    void sleepMs(int milliseconds) override { ms_ += milliseconds; }

    void set(const platform::LocalTime& time);
    void advanceMs(std::int64_t milliseconds) { ms_ += milliseconds; }
    // Moves the local clock alone, as a user setting the time would.
    void shiftLocalSeconds(std::int64_t seconds) { offsetSeconds_ += seconds; }

private:
    std::int64_t baseSeconds_ = platform::toSerialSeconds({2026, 12, 20, 9, 30, 0});
    std::int64_t ms_ = 0;
    std::int64_t offsetSeconds_ = 0;
};

struct StartedProgram {
    std::string path;
    std::vector<std::string> arguments;
    bool minimized;
};

class FakeServices : public platform::SystemServices {
public:
    std::string commandLine() override { return commandLineText; }
    std::string executablePath() override { return exePath; }
    char pathSeparator() const override { return separator; }
    platform::VersionInfo versionInfo() override { return version; }
    bool commandPostedAlready() override { return postedAlready; }
    void reportFailure(const std::string& line) override { reported.push_back(line); }
    [[noreturn]] void endProcess(int code) override { throw platform::ProcessEnded{code}; }
    platform::Clock& clock() override { return fakeClock; }

    std::string formatShortDate(const platform::LocalTime& time) override;
    std::string formatLongTime(const platform::LocalTime& time) override;
    std::string decodeText(std::string&& bytes) override { return std::move(bytes); }
    std::string encodeText(std::string_view text) override { return std::string(text); }

    bool isOrdinaryFile(const std::string& path) override {
        return files.count(path) && !hidden.count(path) && !folders.count(path);
    }
    bool appendToExistingFile(const std::string& path, std::string_view bytes) override;
    std::optional<std::string> readFile(const std::string& path) override;
    std::optional<std::uint64_t> fileSize(const std::string& path) override {
        const auto found = files.find(path);
        if (found == files.end() || folders.count(path)) return std::nullopt;
        return found->second.size();
    }
    platform::MailboxPost tryPostToMailbox(const std::string& path, std::string_view bytes) override;
    platform::MailboxTake tryTakeMailbox(const std::string& path, const std::string& keptPath) override;
    std::optional<std::string> readMailboxFile(const std::string& path) override { return readFile(path); }
    std::unique_ptr<platform::AppendFile> openMailboxFile(const std::string& path) override;
    bool removeMailboxFile(const std::string& path) override;

    bool instanceExists(const std::string& name) override { return markers.count(name) > 0; }
    std::unique_ptr<platform::InstanceMarker> createInstanceMarker(const std::string& name) override;

    std::optional<platform::SettingValue> querySetting(const std::string& keyPath, const std::string& name) override;
    bool storeSetting(const std::string& keyPath, const std::string& name, const platform::SettingValue& value) override;

    std::intptr_t displayHelp(const std::string& target) override;
    void closeAllHelp() override { ++helpClosedAll; }

    std::uint32_t threadLocale() override { return locale; }
    std::string defaultAnsiCodePageText(std::uint32_t id) override;

    bool startProgram(const std::string& path, const std::vector<std::string>& arguments, bool minimized) override;

    // Test conveniences.
    std::string logPath() const { return "C:\\Apps\\Assistant\\tarvikmon.log"; }
    void enableLog() { files[logPath()]; }
    std::vector<std::string> logTexts() const;  // the text of each log line, stamp removed
    void setShowCard(std::int32_t value);

    FakeClock fakeClock;
    std::string commandLineText;
    std::string exePath = "C:\\Apps\\Assistant\\tarvikmon.exe";
    char separator = '\\';
    bool postedAlready = false;  // the start was handed on with its command posted
    std::vector<std::string> reported;  // the lines of reportFailure
    platform::VersionInfo version{"5.00.0017", "5.00.0017", "Kelvodyne", "Copyright (c) 2003 Kelvodyne"};

    std::map<std::string, std::string> files;
    std::set<std::string> hidden;   // with the hidden or system attribute
    std::set<std::string> folders;
    std::set<std::string> readOnly;
    int mailboxBusyAttempts = 0;  // attempts that find the mailbox held by another process
    bool mailboxDeleteFails = false;  // the take can neither move nor remove the file
    std::set<std::string> undeletable;  // files that removeMailboxFile cannot remove
    int postAttempts = 0, takeAttempts = 0;

    std::set<std::string> markers;
    bool markerTakenOnCreate = false;  // another start took the name after the look-up
    std::function<void()> onMarkerCreated;  // runs once the name is taken, as a start that finds it at once
    // Each runs once: after the next post that succeeds, and when the name is next given up.
    std::function<void()> onPosted;
    std::function<void()> onNameGivenUp;
    // After every append to a file (a log line, a note beside the mailbox).
    std::function<void(const std::string& path, std::string_view bytes)> onAppended;
    std::map<std::string, platform::SettingValue> settings;  // key "keypath|name" in lower case
    std::vector<std::string> helpTargets;
    int helpClosedAll = 0;
    std::uint32_t locale = 0x0409;
    std::map<std::uint32_t, std::string> codePages{{0x0409, "1252"}, {0x0407, "1252"}, {0x4009, "1252"},
                                                   {0x0411, "932"},  {0x0804, "936"},  {0x0412, "949"},
                                                   {0x0404, "950"},  {0x0419, "1251"}};
    std::vector<StartedProgram> started;
    bool startFails = false;
};

}  // namespace assistant::testing
