// The Linux services as a subject of the service contract, on real files in a
// folder of the test's own, their settings file there too.
#pragma once

#include "contract/service_contract.h"
#include "platform/posix/posix_services.h"
#include "platform/posix/text_codec.h"
#include "posix/posix_services_test_support.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace assistant::testing {

class PosixSubject {
public:
    static constexpr bool kHelpInCodePage = false;  // this build ships the help in UTF-8
    static constexpr const char* kName = "posix";

    platform::SystemServices& services() { return services_; }
    std::string path(const std::string& name) const { return folder_.file(name); }
    void write(const std::string& path, const std::string& bytes) {
        platform::posix::test_support::writeWholeFile(path, bytes);
    }
    std::optional<std::string> read(const std::string& path) const {
        if (std::filesystem::is_directory(path)) return std::nullopt;
        return platform::posix::test_support::readWholeFile(path);
    }
    void makeFolder(const std::string& path) { std::filesystem::create_directory(path); }
    // Another process locks its own open file description: a poster exclusively, a taker shared.
    std::shared_ptr<void> holdAsPoster(const std::string& path) { return holdLocked(path, LOCK_EX); }
    std::shared_ptr<void> holdAsTaker(const std::string& path) { return holdLocked(path, LOCK_SH); }
    bool hide(const std::string&, FileAttribute) { return false; }  // no such attribute on Linux
    std::string settingsKey() const { return "Software\\KelvodyneTests\\Tarvik\\TARVIKMON"; }
    bool secondName(const std::string& path, const std::string& other) {
        return ::link(path.c_str(), other.c_str()) == 0;
    }
    std::string decode(const std::string& bytes, int codePage) const { return codec(codePage).toUtf8(bytes); }
    std::string encode(const std::string& text, int codePage) const { return codec(codePage).fromUtf8(text); }
    // The program joins its arguments with blanks, as "$*" does.
    std::string recorder() {
        const std::filesystem::path folder = folder_.file("with blank");
        std::filesystem::create_directory(folder);
        const std::string program = (folder / "record arguments").string();
        write(program, "#!/bin/sh\nprintf '%s' \"$*\" > \"$0.part\" && mv \"$0.part\" \"$0.txt\"\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        recorded_ = program + ".txt";
        return program;
    }
    std::optional<std::string> recorded() const { return read(recorded_); }

private:
    static std::shared_ptr<void> holdLocked(const std::string& path, int operation) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_GE(fd, 0) << path;
        EXPECT_EQ(::flock(fd, operation | LOCK_NB), 0);
        return std::shared_ptr<void>(nullptr, [fd](void*) { ::close(fd); });
    }
    static platform::posix::TextCodec codec(int codePage) {
        return platform::posix::TextCodec("windows-" + std::to_string(codePage));
    }

    platform::posix::test_support::TempFolder folder_;
    platform::posix::test_support::ScopedEnv config_{"XDG_CONFIG_HOME", folder_.file("config").c_str()};
    platform::posix::PosixServices services_{0, nullptr};
    std::string recorded_;
};

}  // namespace assistant::testing
