// The one folder in which every launcher starts the assistant: found by the
// instance marker's rule, so that launchers whose environments differ meet, and
// a folder someone else could have prepared is refused.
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
        for (const fs::path& folder : {runtime(), login(), root / "tmp"}) {
            fs::create_directories(folder);
            fs::permissions(folder, fs::perms::owner_all);
        }
        ::setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
        ::setenv("TMPDIR", (root / "tmp").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("TMPDIR");
        fs::remove_all(root);
    }
    fs::path runtime() const { return root / "runtime"; }
    fs::path login() const { return root / "login"; }  // as the login manager makes it
    fs::path root;
};

TEST_F(WorkingFolder, IsTheRuntimeFolderOrElseTheLoginFolderOrElseTheTemporaryOneAndIsTheUsersAlone) {
    EXPECT_EQ(prepareAssistantWorkingFolder(login()), runtime() / "tarvikmon");
    EXPECT_EQ(fs::status(runtime() / "tarvikmon").permissions(), fs::perms::owner_all);
    EXPECT_EQ(prepareAssistantWorkingFolder(login()), runtime() / "tarvikmon") << "again: the same folder";

    const fs::path shared = root / "shared";
    fs::create_directories(shared);
    fs::permissions(shared, fs::perms::all);
    for (const std::string& variable : {std::string(), std::string("relative/path"), shared.string()}) {
        SCOPED_TRACE(variable);
        ::setenv("XDG_RUNTIME_DIR", variable.c_str(), 1);
        EXPECT_EQ(prepareAssistantWorkingFolder(login()), login() / "tarvikmon");
        EXPECT_EQ(prepareAssistantWorkingFolder(root / "no-login-folder"),
                  root / "tmp" / ("tarvikmon-" + std::to_string(::geteuid())));
    }
}

// One desktop: the session's launcher passes the variable on, a service's or
// cron's does not; both start the assistant in one folder, and so one mailbox.
TEST_F(WorkingFolder, ALauncherWithoutTheRuntimeVariableMeetsOneWithIt) {
    ::setenv("XDG_RUNTIME_DIR", login().c_str(), 1);
    const fs::path withIt = prepareAssistantWorkingFolder(login());
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(prepareAssistantWorkingFolder(login()), withIt);
}

TEST_F(WorkingFolder, RefusesWhatIsNotAFolderOfTheUsersAlone) {
    const fs::path folder = runtime() / "tarvikmon";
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
        EXPECT_THROW(prepareAssistantWorkingFolder(login()), std::runtime_error);
    }
}

}  // namespace
}  // namespace assistant::bridge
