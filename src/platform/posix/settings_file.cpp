#include "platform/posix/settings_file.h"

#include "platform/posix/registry_text.h"
#include "platform/posix/registry_values.h"
#include "platform/posix/unique_fd.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

namespace assistant::platform::posix {
namespace {

// The file's lines: none when it does not exist, nullopt when it cannot be read.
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

// A temporary name of ours beside the file: its name, "." and six characters.
bool isTemporaryName(std::string_view entry, std::string_view base) {
    return entry.size() == base.size() + 7 && entry.starts_with(base) && entry[base.size()] == '.';
}

// Removes the temporary names that a writer killed between naming its file and
// renaming it left behind. A live writer holds a lock on its file all along.
void removeStaleTemporaries(const std::string& folder, std::string_view base) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!isTemporaryName(entry->d_name, base)) continue;
        const std::string path = folder + "/" + entry->d_name;
        const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat held {};
        struct stat named {};
        if (!fd || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(fd.get(), &held) != 0 ||
            ::lstat(path.c_str(), &named) != 0) {
            continue;
        }
        if (S_ISREG(held.st_mode) && held.st_uid == ::geteuid() && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev) {
            ::unlink(path.c_str());
        }
    }
}

// Removes a named temporary file unless the rename has taken it.
class TemporaryName {
public:
    TemporaryName() = default;
    ~TemporaryName() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    void hold(std::string path) { path_ = std::move(path); }
    const std::string& path() const { return path_; }
    void release() { path_.clear(); }

private:
    std::string path_;
};

// The new content in a file of no name (where the file system allows it), so
// that a writer killed while writing leaves nothing behind.
UniqueFd openUnnamed(const std::string& folder, const std::string& file, TemporaryName& name) {
    UniqueFd fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (fd) return fd;
    std::string path = file + ".XXXXXX";
    fd.reset(::mkostemp(path.data(), O_CLOEXEC));
    if (fd) name.hold(std::move(path));
    return fd;
}

// Gives the file of no name the temporary name from which it is renamed.
bool nameTemporary(int fd, const std::string& file, TemporaryName& name) {
    if (!name.path().empty()) return true;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string path = file + ".XXXXXX";
        // mkstemp's own way of choosing a free name, then the name let go for the link.
        const UniqueFd probe(::mkostemp(path.data(), O_CLOEXEC));
        if (!probe) return false;
        ::unlink(path.c_str());
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name.hold(std::move(path));
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// A reader sees the old file or the new one, never a part, even after a crash;
// a writer killed at any point leaves no temporary file for ever.
bool replaceFile(const std::string& file, std::string_view bytes) {
    const std::string folder = parentFolder(file);
    if (!makeFolders(folder)) return false;
    const std::string base = file.substr(file.rfind('/') + 1);
    removeStaleTemporaries(folder, base);
    TemporaryName name;
    const UniqueFd fd = openUnnamed(folder, file, name);
    if (!fd || ::flock(fd.get(), LOCK_EX) != 0) return false;
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || !nameTemporary(fd.get(), file, name)) return false;
    if (::rename(name.path().c_str(), file.c_str()) != 0) return false;
    name.release();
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
    return findValue(*document, fullPath(keyPath), name);
}

bool storeSettingFile(const std::string& file, const std::string& keyPath, const std::string& name,
                      const SettingValue& value) {
    if (file.empty() || !canHold(keyPath, name)) return false;
    auto document = loadDocument(file);
    if (!document) return false;
    ensureHeader(*document);
    // Each key of a new path is a section of its own, as an export lists them.
    if (!keyPath.empty() && !hasKey(*document, fullPath(keyPath))) {
        std::string path(kRegistryRoot);
        for (const std::string_view part : splitPath(keyPath)) {
            path += '\\';
            path += part;
            ensureKey(*document, path);
        }
    }
    setValue(*document, fullPath(keyPath), name, value);
    return replaceFile(file, formatDocument(*document));
}

}  // namespace assistant::platform::posix
