// The in-memory services of the unit tests as a subject of the service contract.
#pragma once

#include "contract/service_contract.h"
#include "support/fake_services.h"

#include <climits>

namespace assistant::testing {

// Lets the service contract run on the in-memory services: files, folders and hidden marks go
// straight into the fake's containers, and a held mailbox is a count of busy attempts.
class FakeSubject {
public:
    static constexpr const char* kName = "fake";

    platform::SystemServices& services() { return fake_; }
    std::string path(const std::string& name) const { return "C:\\Contract\\" + name; }
    void write(const std::string& path, const std::string& bytes) { fake_.files[path] = bytes; }
    std::optional<std::string> read(const std::string& path) const {
        const auto found = fake_.files.find(path);
        return found == fake_.files.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void makeFolder(const std::string& path) { fake_.folders.insert(path); }
    std::shared_ptr<void> holdAsPoster(const std::string&) {
        fake_.mailboxBusyAttempts = INT_MAX;
        // A shared_ptr calls its deleter even for a null pointer, so the mailbox is free again
        // once the last copy goes. The deleter uses this object, so the subject must outlive the
        // hold.
        return std::shared_ptr<void>(nullptr, [this](void*) { fake_.mailboxBusyAttempts = 0; });
    }
    std::shared_ptr<void> holdAsTaker(const std::string& path) { return holdAsPoster(path); }
    bool hide(const std::string& path, FileAttribute) {
        fake_.hidden.insert(path);
        return true;
    }
    std::string settingsKey() const { return "Software\\KelvodyneTests\\Tarvik\\TARVIKMON"; }

private:
    FakeServices fake_;
};

}  // namespace assistant::testing
