// A test's Wine prefix is linked from the template where the file system allows
// and copied where it does not, as when the temporary folder lies on another.
#include "wine_prefix.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace assistant::testing {
namespace {
namespace fs = std::filesystem;

ino_t inode(const fs::path& file) {
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

dev_t device(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_dev : 0;
}

TEST(WinePrefixTree, EachFileIsLinkedWhereItCanBeAndCopiedWhereItCannot) {
    const fs::path from = fs::path(ASSISTANT_BUILD_DIR) / ("prefix-tree-" + std::to_string(::getpid()));
    fs::remove_all(from);
    fs::create_directories(from / "drive_c" / "windows");
    std::ofstream(from / "drive_c" / "windows" / "system.ini") << "[boot]";
    fs::create_directory_symlink("../../..", from / "drive_c" / "home");

    const fs::path near = from.string() + "-linked";
    const fs::path far = fs::path("/dev/shm") / from.filename();  // another file system, mostly
    for (const fs::path& to : {near, far}) {
        SCOPED_TRACE(to.string());
        fs::remove_all(to);
        linkOrCopyTree(from, to);
        std::ifstream copied(to / "drive_c" / "windows" / "system.ini");
        std::string text;
        std::getline(copied, text);
        EXPECT_EQ(text, "[boot]");
        EXPECT_EQ(fs::read_symlink(to / "drive_c" / "home"), "../../..") << "a link stays a link";
        const bool sameFileSystem = device(to) == device(from);
        EXPECT_EQ(inode(to / "drive_c" / "windows" / "system.ini") == inode(from / "drive_c" / "windows" / "system.ini"),
                  sameFileSystem);
        fs::remove_all(to);
    }
    fs::remove_all(from);
}

}  // namespace
}  // namespace assistant::testing
