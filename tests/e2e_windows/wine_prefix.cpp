/*
 * Gives a test a Wine prefix cheaply: one template is made per build folder under a file lock,
 * then its tree is linked or copied into the test's prefix. Registry files are the exception, as
 * each prefix gets separate copies. Wine's programs, for the template and for tests, run through
 * one function that sends output to a file and bounds the wait.
 */
#include "wine_prefix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>

namespace assistant::testing {
namespace fs = std::filesystem;

namespace {

// Made once per build folder (10 to 15 s) by whichever test comes first.
fs::path templatePrefix() {
    const fs::path folder = fs::path(ASSISTANT_BUILD_DIR) / "wine-e2e";
    const fs::path made = folder / "prefix";
    fs::create_directories(folder);
    // Tests may run as several processes, so the check for the template and the making of it
    // happen under one exclusive lock. Closing the descriptor releases it.
    const int lock = ::open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ::flock(lock, LOCK_EX);
    // The marker is made last, and only once system.reg exists. A run broken off earlier leaves no
    // marker, so the next caller clears the remains and starts again.
    if (!fs::exists(folder / "ready")) {
        fs::remove_all(made);
        const testkit::Variables environment{{"WINEPREFIX", made.string()},
                                             {"WINEDLLOVERRIDES", kWineDllOverrides},
                                             {"WINEDEBUG", "-all"},
                                             {"DISPLAY", ""}};
        runWine({ASSISTANT_WINE_LOADER, "wineboot", "-i"}, environment, folder / "wineboot.log",
                std::chrono::seconds(120));
        runWine({"wineserver", "-w"}, environment, folder / "wineserver.log");
        if (fs::exists(made / "system.reg")) ::close(::open((folder / "ready").c_str(), O_WRONLY | O_CREAT, 0644));
    }
    ::close(lock);
    return made;
}

}  // namespace

void linkOrCopyTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (auto entry = fs::recursive_directory_iterator(from); entry != fs::recursive_directory_iterator(); ++entry) {
        const fs::path target = to / entry->path().lexically_relative(from);
        // Links are tested first because is_directory() follows them: a link to a folder would
        // otherwise become a real, empty folder.
        if (entry->is_symlink()) {
            fs::copy_symlink(entry->path(), target);
        } else if (entry->is_directory()) {
            fs::create_directory(target);
        } else {
            std::error_code linked;
            fs::create_hard_link(entry->path(), target, linked);
            if (linked) fs::copy_file(entry->path(), target);
        }
    }
}

bool makeWinePrefix(const fs::path& prefix, std::string& why) {
    const fs::path made = templatePrefix();
    if (!fs::exists(made / "system.reg")) {
        why = "no Wine prefix; see " + (made.parent_path() / "wineboot.log").string();
        return false;
    }
    linkOrCopyTree(made, prefix);
    // A linked hive shares its inode with the template. The link is removed before copying, which
    // also matters because copy_file refuses an existing target.
    for (const char* hive : {"system.reg", "user.reg", "userdef.reg"}) {
        fs::remove(prefix / hive);
        fs::copy_file(made / hive, prefix / hive);
    }
    return true;
}

int runWine(const std::vector<std::string>& argv, const testkit::Variables& changes, const fs::path& output,
            std::chrono::seconds timeout) {
    testkit::ChildOptions options;
    options.noInput = true;
    fs::remove(output);
    options.output = options.errors = output;
    options.environment = testkit::environmentWith(changes);
    pid_t pid = -1;
    try {
        pid = testkit::startChild(argv, options);
    } catch (const std::runtime_error&) {
        return -1;
    }
    const std::optional<int> code = testkit::waitChild(pid, timeout);
    // Exit code 127 comes back as it is; 128 and above become -1, like a failed start or a
    // timeout.
    if (code) return *code < 128 ? *code : -1;
    testkit::killChild(pid);
    return -1;
}

}  // namespace assistant::testing
