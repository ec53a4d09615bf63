#include "bridge/working_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace assistant::bridge {
namespace {

constexpr const char* kFolderName = "tarvikmon";

std::filesystem::path absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return value;
}

std::filesystem::path homeFolder() {
    std::filesystem::path home = absoluteVariable("HOME");
    if (home.empty()) {
        if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = user->pw_dir;
    }
    return home;
}

}  // namespace

std::filesystem::path assistantWorkingFolder() {
    if (std::filesystem::path runtime = absoluteVariable("XDG_RUNTIME_DIR"); !runtime.empty())
        return runtime / kFolderName;
    std::filesystem::path cache = absoluteVariable("XDG_CACHE_HOME");
    if (cache.empty()) cache = homeFolder() / ".cache";
    return cache / kFolderName;
}

std::filesystem::path prepareAssistantWorkingFolder() {
    const std::filesystem::path folder = assistantWorkingFolder();
    std::error_code ignored;
    std::filesystem::create_directories(folder.parent_path(), ignored);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot make the folder " + folder.string() + ": " + std::strerror(errno));
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0)
        throw std::runtime_error("cannot use the folder " + folder.string() + ": " + std::strerror(errno));
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::getuid() || (status.st_mode & (S_IWGRP | S_IWOTH)))
        throw std::runtime_error(folder.string() + " is not a folder of this user's alone");
    return folder;
}

}  // namespace assistant::bridge
