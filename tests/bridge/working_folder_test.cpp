// The one folder in which every launcher starts the assistant: where it lies,
// and that a folder someone else could have prepared is refused.
#include "bridge/working_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace assistant::bridge {
namespace {

namespace fs = std::filesystem;

class WorkingFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("bridge-folder-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "runtime");
        ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(WorkingFolder, LiesInTheRuntimeFolderOrElseInTheCacheAndIsMadeForTheUserAlone) {
    EXPECT_EQ(prepareAssistantWorkingFolder(), root / "runtime" / "tarvikmon");
    EXPECT_EQ(fs::status(root / "runtime" / "tarvikmon").permissions(), fs::perms::owner_all);
    EXPECT_EQ(prepareAssistantWorkingFolder(), root / "runtime" / "tarvikmon");  // again: the same folder

    for (const char* runtime : {"", "relative/path"}) {
        ::setenv("XDG_RUNTIME_DIR", runtime, 1);
        EXPECT_EQ(prepareAssistantWorkingFolder(), root / "cache" / "tarvikmon") << runtime;
    }
    ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv("XDG_CACHE_HOME");
    ::setenv("HOME", root.c_str(), 1);
    EXPECT_EQ(assistantWorkingFolder(), root / ".cache" / "tarvikmon");
}

TEST_F(WorkingFolder, RefusesWhatIsNotAFolderOfTheUsersAlone) {
    const fs::path folder = root / "runtime" / "tarvikmon";
    const struct {
        const char* what;
        std::function<void()> prepare;
    } cases[] = {
        {"a link to another folder", [&] { fs::create_directory_symlink(root, folder); }},
        {"a file", [&] { std::ofstream(folder) << "x"; }},
        {"a folder that others may write",
         [&] {
             fs::create_directory(folder);
             ::chmod(folder.c_str(), 0777);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        c.prepare();
        EXPECT_THROW(prepareAssistantWorkingFolder(), std::runtime_error);
    }
}

}  // namespace
}  // namespace assistant::bridge
