#include "platform/posix/instance_marker.h"

#include "platform/posix/session_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace assistant::platform::posix {
namespace {

constexpr const char* kFolderName = "kelvodyne-assistant";
constexpr std::size_t kMaxFileName = 255;

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || c == '/' || c == '%' || c == '@') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// The display of an X server without its screen: ":0" and ":0.1" are one session.
std::string xDisplay(std::string display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) return display;
    const std::size_t dot = display.find('.', colon);
    if (dot != std::string::npos) display.erase(dot);
    if (display.starts_with("unix:")) display.erase(0, 4);
    return display;
}

struct flock wholeFileLock() {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return lock;
}

// Holds the lock of one marker file while it lives.
class LockMarker : public InstanceMarker {
public:
    LockMarker(std::string name, std::string scope, std::string loginFolder, UniqueFd lock)
        : name_(std::move(name)), scope_(std::move(scope)), loginFolder_(std::move(loginFolder)), lock_(std::move(lock)) {}

    // The new marker is taken before the old one is let go; when it cannot be had
    // (two instances ending at once both take the same parting name), the old one
    // is let go all the same, so that a new start can become resident.
    void rename(const std::string& name) override {
        if (name == name_ && lock_) return;
        bool held = false;
        lock_ = lockMarker(name, scope_, loginFolder_, held);
        name_ = name;
    }

    // An invalid descriptor when the marker cannot be had; held tells a holder apart from a failure.
    static UniqueFd lockMarker(const std::string& name, const std::string& scope, const std::string& loginFolder,
                               bool& held) {
        held = false;
        const UniqueFd folder = openMarkerFolder(true, loginFolder);
        if (!folder) return {};
        UniqueFd file(::openat(folder.get(), markerFileName(name, scope).c_str(),
                               O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file) return {};
        // An open-file-description lock: it conflicts with any other open of the
        // file, in this process too, and is not dropped by closing another descriptor.
        struct flock lock = wholeFileLock();
        if (::fcntl(file.get(), F_OFD_SETLK, &lock) != 0) {
            held = errno == EAGAIN || errno == EACCES;
            return {};
        }
        return file;
    }

private:
    std::string name_;
    std::string scope_;
    std::string loginFolder_;
    UniqueFd lock_;
};

}  // namespace

UniqueFd openMarkerFolder(bool create, const std::string& loginFolder) {
    return openSessionFolder(kFolderName, create, loginFolder);
}

std::string markerFileName(const std::string& name, const std::string& scope) {
    std::string fileName = "marker-" + escaped(name);
    if (!scope.empty()) fileName += "@" + escaped(scope);
    if (fileName.size() <= kMaxFileName) return fileName;
    // Too long for a file name: a hash keeps distinct pairs apart.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name + '\0' + scope) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return "marker-#" + std::string(hex);
}

std::string scopeInFileNames(const std::string& scope) { return escaped(scope); }

// The idle poll scopes its two paths at every tick: a resize to the length that
// the buffer has already and plain copies call nothing of the string class.
void scopePathInto(std::string& into, const std::string& path, std::string_view escapedScope) {
    const std::string_view whole(path);
    std::size_t at = whole.size();
    if (!escapedScope.empty()) {
        const std::size_t slash = whole.rfind('/');
        const std::size_t dot = whole.rfind('.');
        if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) at = dot;
    }
    into.resize(whole.size() + (escapedScope.empty() ? 0 : escapedScope.size() + 1));
    char* out = std::copy_n(whole.data(), at, into.data());
    if (!escapedScope.empty()) {
        *out++ = '@';
        out = std::copy(escapedScope.begin(), escapedScope.end(), out);
    }
    std::copy(whole.begin() + static_cast<std::ptrdiff_t>(at), whole.end(), out);
}

std::string scopedPath(const std::string& path, const std::string& scope) {
    std::string scoped;
    scopePathInto(scoped, path, escaped(scope));
    return scoped;
}

std::string displayScope() {
    const std::string platform = variable("QT_QPA_PLATFORM");
    const std::string wayland = variable("WAYLAND_DISPLAY");
    const std::string x = variable("DISPLAY");
    const bool xFirst = platform.starts_with("xcb");
    if (!wayland.empty() && !xFirst) return "wayland:" + wayland;
    if (!x.empty()) return "x:" + xDisplay(x);
    return wayland.empty() ? std::string() : "wayland:" + wayland;
}

bool instanceExists(const std::string& name, const std::string& scope, const std::string& loginFolder) {
    const UniqueFd folder = openMarkerFolder(false, loginFolder);
    if (!folder) return false;
    const UniqueFd file(::openat(folder.get(), markerFileName(name, scope).c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file) return false;
    struct flock lock = wholeFileLock();
    return ::fcntl(file.get(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

std::unique_ptr<InstanceMarker> createInstanceMarker(const std::string& name, const std::string& scope,
                                                     const std::string& loginFolder) {
    bool held = false;
    UniqueFd lock = LockMarker::lockMarker(name, scope, loginFolder, held);
    if (held) return nullptr;
    return std::make_unique<LockMarker>(name, scope, loginFolder, std::move(lock));
}

}  // namespace assistant::platform::posix
