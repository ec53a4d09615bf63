/*
 * Stands in for the system with plain maps, sets and counters that a test fills beforehand and
 * inspects afterwards. Files, mailbox and log share one map keyed by path, so what one call writes
 * another can read. Switches such as mailboxBusyAttempts and startFails make calls fail, and the
 * hooks let a test act in the middle of an operation. Markers and append files hold a reference to
 * the services, which therefore have to outlive them.
 */
#include "support/fake_services.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace assistant::testing {
namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

class FakeMarker : public platform::InstanceMarker {
public:
    FakeMarker(FakeServices& sys, std::string name) : sys_(sys), name_(std::move(name)) {}
    ~FakeMarker() override { sys_.markers.erase(name_); }
    void rename(const std::string& name) override {
        sys_.markers.erase(name_);
        name_ = name;
        sys_.markers.insert(name_);
        // The hook is emptied before it runs, so a rename made inside it does not start it again.
        // By then the new name is already in the set.
        if (sys_.onNameGivenUp) std::exchange(sys_.onNameGivenUp, nullptr)();
    }

private:
    FakeServices& sys_;
    std::string name_;
};

class FakeAppendFile : public platform::AppendFile {
public:
    FakeAppendFile(FakeServices& sys, std::string path) : sys_(sys), path_(std::move(path)) {}
    bool append(std::string_view bytes) override {
        sys_.files[path_] += bytes;
        if (sys_.onAppended) sys_.onAppended(path_, bytes);
        return true;
    }

private:
    FakeServices& sys_;
    std::string path_;
};

}  // namespace

void FakeClock::set(const platform::LocalTime& time) {
    // localNow() adds the elapsed seconds to the base, so they are taken off here. With ms_ at
    // 5000 the base becomes the given time less 5 s, and localNow() returns the given time while
    // monotonicMs() stays at 5000.
    baseSeconds_ = platform::toSerialSeconds(time) - ms_ / 1000;
    offsetSeconds_ = 0;
}

std::string FakeServices::formatShortDate(const platform::LocalTime& t) {
    return std::to_string(t.month) + "/" + std::to_string(t.day) + "/" + std::to_string(t.year);
}

std::string FakeServices::formatLongTime(const platform::LocalTime& t) {
    char buffer[32];
    // Hour 0 gives 12 AM, hour 12 gives 12 PM and hour 13 gives 1 PM.
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d %s", hour12, t.minute, t.second, t.hour < 12 ? "AM" : "PM");
    return buffer;
}

bool FakeServices::appendToExistingFile(const std::string& path, std::string_view bytes) {
    if (!isOrdinaryFile(path)) return false;
    // A read-only file keeps its content, yet the hook still runs and the call still returns true.
    if (!readOnly.count(path)) files[path] += bytes;
    if (onAppended) onAppended(path, bytes);
    return true;
}

std::optional<std::string> FakeServices::readFile(const std::string& path) {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
}

platform::MailboxPost FakeServices::tryPostToMailbox(const std::string& path, std::string_view bytes) {
    ++postAttempts;
    if (folders.count(path)) return {false, path + " is a folder"};
    // Posts and takes draw on the same count: with 2, the next two attempts fail and the third
    // goes through. A folder at the path is reported first and uses up none.
    if (mailboxBusyAttempts > 0) {
        --mailboxBusyAttempts;
        return {false, path + " is in use by another process"};
    }
    files[path] += bytes;
    if (onPosted) std::exchange(onPosted, nullptr)();
    return {true, {}};
}

platform::MailboxTake FakeServices::tryTakeMailbox(const std::string& path, const std::string& keptPath) {
    ++takeAttempts;
    const auto found = files.find(path);
    if (found == files.end()) return {platform::MailboxStatus::Missing, {}};
    if (mailboxBusyAttempts > 0) {
        --mailboxBusyAttempts;
        return {platform::MailboxStatus::Busy, {}};
    }
    platform::MailboxTake take{platform::MailboxStatus::Taken, found->second};
    // The bytes are handed over but the file stays, so the next take returns them again.
    if (mailboxDeleteFails) return take;
    // A file already at keptPath is left as it is. The mailbox is removed all the same, and kept
    // tells the caller that no copy was put aside.
    take.kept = !files.count(keptPath);
    if (take.kept) files[keptPath] = found->second;
    files.erase(path);
    return take;
}

std::unique_ptr<platform::AppendFile> FakeServices::openMailboxFile(const std::string& path) {
    // Creates an empty file if there is none and leaves existing content alone.
    files[path];
    return std::make_unique<FakeAppendFile>(*this, path);
}

bool FakeServices::removeMailboxFile(const std::string& path) {
    if (undeletable.count(path)) return false;
    files.erase(path);
    return true;
}

std::unique_ptr<platform::InstanceMarker> FakeServices::createInstanceMarker(const std::string& name) {
    if (markerTakenOnCreate || markers.count(name)) return nullptr;
    markers.insert(name);
    if (onMarkerCreated) onMarkerCreated();
    return std::make_unique<FakeMarker>(*this, name);
}

std::optional<platform::SettingValue> FakeServices::querySetting(const std::string& keyPath, const std::string& name) {
    // Lower case here and in storeSetting makes the look-up ignore case.
    const auto found = settings.find(lower(keyPath + "|" + name));
    if (found == settings.end()) return std::nullopt;
    return found->second;
}

bool FakeServices::storeSetting(const std::string& keyPath, const std::string& name, const platform::SettingValue& value) {
    settings[lower(keyPath + "|" + name)] = value;
    return true;
}

std::intptr_t FakeServices::displayHelp(const std::string& target) {
    helpTargets.push_back(target);
    return static_cast<std::intptr_t>(helpTargets.size());
}

std::string FakeServices::defaultAnsiCodePageText(std::uint32_t id) {
    const auto found = codePages.find(id);
    return found == codePages.end() ? std::string() : found->second;
}

bool FakeServices::startProgram(const std::string& path, const std::vector<std::string>& arguments, bool minimized) {
    if (startFails) return false;
    started.push_back({path, arguments, minimized});
    return true;
}

std::vector<std::string> FakeServices::logTexts() const {
    std::vector<std::string> texts;
    const auto found = files.find(logPath());
    if (found == files.end()) return texts;
    const std::string& log = found->second;
    for (std::size_t start = 0; start < log.size();) {
        const std::size_t end = log.find("\r\n", start);
        const std::string line = log.substr(start, end - start);
        const std::size_t separator = line.find("  -  ");
        // Cuts at the first separator, five characters long, so a later one stays part of the
        // text.
        texts.push_back(separator == std::string::npos ? line : line.substr(separator + 5));
        // A last line without CR LF ends the loop here; npos + 2 would wrap round to 1 and read
        // the log again.
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return texts;
}

void FakeServices::setShowCard(std::int32_t value) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    storeSetting("Software\\Kelvodyne\\Tarvik\\TARVIKMON", "ShowCard", {platform::kRegDword, bytes});
}

}  // namespace assistant::testing
