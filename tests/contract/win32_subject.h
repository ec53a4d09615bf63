// The Windows services as a subject of the service contract, on real files in a
// folder of the test's own and a registry key of the test's own, removed after.
#pragma once

#include "contract/service_contract.h"
#include "platform/win32/win32_services.h"
#include "win32/win32_test_support.h"

namespace assistant::testing {

class Win32Subject {
public:
    static constexpr const char* kName = "win32";

    ~Win32Subject() { ::RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str()); }
    platform::SystemServices& services() { return services_; }
    std::string path(const std::string& name) const { return folder_.file(name); }
    void write(const std::string& path, const std::string& bytes) {
        platform::win32::test_support::writeWholeFile(path, bytes);
    }
    std::optional<std::string> read(const std::string& path) const {
        return platform::win32::test_support::readWholeFile(path);
    }
    void makeFolder(const std::string& path) { ::CreateDirectoryA(path.c_str(), nullptr); }
    // A poster of another process opens the file sharing nothing.
    std::shared_ptr<void> holdAsPoster(const std::string& path) {
        return std::make_shared<platform::win32::test_support::HeldFile>(path, GENERIC_READ | GENERIC_WRITE, 0);
    }
    bool hide(const std::string& path, FileAttribute attribute) {
        return ::SetFileAttributesA(path.c_str(), attribute == FileAttribute::Hidden ? FILE_ATTRIBUTE_HIDDEN
                                                                                     : FILE_ATTRIBUTE_SYSTEM);
    }
    std::string settingsKey() const { return root_ + "\\Tarvik\\TARVIKMON"; }

private:
    static inline int counter_ = 0;
    platform::win32::test_support::TempFolder folder_;
    const std::string root_ = "Software\\KelvodyneTests\\contract-" + std::to_string(::GetCurrentProcessId()) + "-" +
                              std::to_string(counter_++);
    platform::win32::Win32Services services_;
};

}  // namespace assistant::testing
