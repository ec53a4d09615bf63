#include "platform/posix/settings_file.h"

#include "platform/posix/registry_text.h"
#include "platform/posix/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace assistant::platform::posix {
namespace {

// The file's keys: none when it does not exist, nullopt when it cannot be read or parsed.
std::optional<RegistryDocument> loadDocument(const std::string& file) {
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return errno == ENOENT ? std::optional<RegistryDocument>(RegistryDocument{}) : std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return parseDocument(text);
}

std::string parentFolder(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

bool makeFolders(const std::string& folder) {
    for (std::size_t pos = 1;; ++pos) {
        pos = folder.find('/', pos);
        const std::string prefix = folder.substr(0, pos);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (pos == std::string::npos) return true;
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Removes the temporary file unless the rename has taken it.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    void release() { path_.clear(); }

private:
    std::string path_;
};

// A reader sees the old file or the new one, never a part, even after a crash.
bool replaceFile(const std::string& file, std::string_view bytes) {
    const std::string folder = parentFolder(file);
    if (!makeFolders(folder)) return false;
    std::string temporaryPath = file + ".XXXXXX";
    UniqueFd fd(::mkostemp(temporaryPath.data(), O_CLOEXEC));
    if (!fd) return false;
    TemporaryFile temporary(temporaryPath);
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) return false;
    fd.reset();
    if (::rename(temporaryPath.c_str(), file.c_str()) != 0) return false;
    temporary.release();
    // The new file is in place whatever this gives; it only makes the rename durable.
    if (UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir) ::fsync(dir.get());
    return true;
}

// Every key of the path named, and nothing that would break a line of the file.
bool canHold(std::string_view keyPath, std::string_view name) {
    if (keyPath.find_first_of(kLineBreaking) != std::string_view::npos ||
        name.find_first_of(kLineBreaking) != std::string_view::npos) {
        return false;
    }
    if (keyPath.empty()) return true;
    for (const std::string_view part : splitPath(keyPath)) {
        if (part.empty()) return false;
    }
    return true;
}

std::string fullPath(const std::string& keyPath) {
    return keyPath.empty() ? std::string(kRegistryRoot) : std::string(kRegistryRoot) + '\\' + keyPath;
}

}  // namespace

std::string settingsFilePath() {
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        config = std::string(home) + "/.config";
    } else {
        return {};
    }
    return config + "/Kelvodyne/user.reg";
}

std::optional<SettingValue> querySettingFile(const std::string& file, const std::string& keyPath,
                                             const std::string& name) {
    if (file.empty()) return std::nullopt;
    const auto document = loadDocument(file);
    if (!document) return std::nullopt;
    const auto key = findKey(*document, fullPath(keyPath));
    if (!key) return std::nullopt;
    for (const NamedValue& value : (*document)[*key].values) {
        if (sameName(value.name, name)) return value.value;
    }
    return std::nullopt;
}

bool storeSettingFile(const std::string& file, const std::string& keyPath, const std::string& name,
                      const SettingValue& value) {
    if (file.empty() || !canHold(keyPath, name)) return false;
    auto document = loadDocument(file);
    if (!document) return false;
    // Each key of the path is a section of its own, as an export lists them.
    std::size_t key = 0;
    if (keyPath.empty()) {
        key = ensureKey(*document, kRegistryRoot);
    } else {
        std::string path(kRegistryRoot);
        for (const std::string_view part : splitPath(keyPath)) {
            path += '\\';
            path += part;
            key = ensureKey(*document, path);
        }
    }
    setValue((*document)[key], name, value);
    return replaceFile(file, formatDocument(*document));
}

}  // namespace assistant::platform::posix
