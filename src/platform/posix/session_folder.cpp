#include "platform/posix/session_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace assistant::platform::posix {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A folder that no one but this user (and root) can put anything into.
bool isPrivateFolder(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0;
}

// Made when create and missing. Invalid when missing, or when it is not this
// user's alone, which `foreign` tells apart.
UniqueFd openPrivateFolder(const std::string& path, bool create, bool* foreign = nullptr) {
    if (create && ::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return {};
    UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const bool present = folder || errno != ENOENT;
    if (folder && !isPrivateFolder(folder.get())) folder.reset();
    if (foreign) *foreign = present && !folder;
    return folder;
}

// ${XDG_CACHE_HOME:-$HOME/.cache}; empty without a home.
std::string cacheFolder() {
    if (const std::string cache = variable("XDG_CACHE_HOME"); cache.starts_with('/')) return cache;
    const std::string home = variable("HOME");
    return home.empty() ? std::string() : home + "/.cache";
}

UniqueFd openAt(const std::string& folder, bool create, std::string* path, bool* foreign = nullptr) {
    if (path) *path = folder;
    return openPrivateFolder(folder, create, foreign);
}

}  // namespace

std::string loginRuntimeFolder() { return "/run/user/" + std::to_string(::geteuid()); }

UniqueFd openSessionFolder(const std::string& name, bool create, const std::string& loginFolder, std::string* path) {
    // The launcher's variable first; one whose environment lacks it (or names a
    // folder not ours alone) looks where the login manager made the user's, so
    // that starts on one desktop meet whatever environment launched them. A
    // session folder decides alone: falling through to the shared temporary
    // folder would find a resident of another session of the same user.
    for (const std::string& runtime : {variable("XDG_RUNTIME_DIR"), loginFolder})
        if (runtime.starts_with('/') && openPrivateFolder(runtime, false))
            return openAt(runtime + "/" + name, create, path);
    // No session folder (a login without one, su): one of our own in the temporary folder...
    const std::string temporary = variable("TMPDIR").starts_with('/') ? variable("TMPDIR") : "/tmp";
    bool foreign = false;
    UniqueFd folder = openAt(temporary + "/" + name + "-" + std::to_string(::geteuid()), create, path, &foreign);
    if (folder || !foreign) return folder;
    // ...and where someone else made that one first, one in the cache folder, which is the user's own.
    const std::string cache = cacheFolder();
    if (path) *path = cache.empty() ? std::string() : cache + "/" + name;
    if (cache.empty() || (create && ::mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST)) return {};
    return openAt(cache + "/" + name, create, path);
}

}  // namespace assistant::platform::posix
