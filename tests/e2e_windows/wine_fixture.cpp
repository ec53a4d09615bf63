#include "wine_fixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <sstream>
#include <thread>

extern char** environ;

namespace assistant::testing {
namespace fs = std::filesystem;

namespace {

constexpr const char* kDllOverrides = "mscoree,mshtml=";  // no Mono or Gecko: nothing from the network

// Waits for a process to end; its exit code, or -1 (and killed) after the timeout.
int waitProcess(pid_t pid, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Runs a program with the given environment, its output into a file; the
// programs that Wine leaves running keep that file, not a pipe, open.
int spawnAndWait(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const fs::path& output, std::chrono::seconds timeout) {
    std::vector<std::string> words = argv;
    std::vector<char*> argp;
    for (std::string& word : words) argp.push_back(word.data());
    argp.push_back(nullptr);
    std::vector<std::string> variables = environment;
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argp.front(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? waitProcess(pid, timeout) : -1;
}

std::vector<std::string> environmentWith(const std::map<std::string, std::string>& extra) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!extra.count(variable.substr(0, variable.find('=')))) result.push_back(variable);
    }
    for (const auto& [key, value] : extra) result.push_back(key + "=" + value);
    return result;
}

}  // namespace

WineFixture::WineFixture(Scale scale, bool logging, std::string language)
    : DesktopFixture(scale, logging, ASSISTANT_WINDOWS_EXE), language_(std::move(language)) {}

fs::path WineFixture::templatePrefix() {
    // Made once per build folder (10 to 15 s) by whichever test comes first.
    const fs::path folder = fs::path(ASSISTANT_BUILD_DIR) / "wine-e2e";
    const fs::path made = folder / "prefix";
    fs::create_directories(folder);
    const int lock = ::open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ::flock(lock, LOCK_EX);
    if (!fs::exists(folder / "ready")) {
        fs::remove_all(made);
        const std::vector<std::string> environment = environmentWith({{"WINEPREFIX", made.string()},
                                                                      {"WINEDLLOVERRIDES", kDllOverrides},
                                                                      {"WINEDEBUG", "-all"},
                                                                      {"DISPLAY", ""}});
        spawnAndWait({ASSISTANT_WINE_LOADER, "wineboot", "-i"}, environment, folder / "wineboot.log",
                     std::chrono::seconds(120));
        spawnAndWait({"wineserver", "-w"}, environment, folder / "wineserver.log", std::chrono::seconds(60));
        if (fs::exists(made / "system.reg")) ::close(::open((folder / "ready").c_str(), O_WRONLY | O_CREAT, 0644));
    }
    ::close(lock);
    return made;
}

void WineFixture::SetUp() {
    ASSERT_TRUE(fs::is_regular_file(ASSISTANT_WINE_LOADER) && isInstalled("wineserver"))
        << "Wine is missing; ./go installs it";
    ASSERT_TRUE(fs::is_regular_file(ASSISTANT_WINDOWS_EXE))
        << ASSISTANT_WINDOWS_EXE << " is missing: ./go builds the Windows program";
    DesktopFixture::SetUp();
    const fs::path made = templatePrefix();
    ASSERT_TRUE(fs::exists(made / "system.reg")) << "no Wine prefix; see " << made.parent_path() / "wineboot.log";
    // The prefix's files are shared; its registry is the test's own.
    fs::copy(made, prefix, fs::copy_options::recursive | fs::copy_options::create_hard_links |
                           fs::copy_options::copy_symlinks);
    for (const char* hive : {"system.reg", "user.reg", "userdef.reg"}) {
        fs::remove(prefix / hive);
        fs::copy_file(made / hive, prefix / hive);
    }
    // One wineserver for the whole test, so that each start is quick.
    ASSERT_EQ(runWine({"wineserver", "-p"}), 0);
    const int dpi = static_cast<int>(96 * scale.factor);
    ASSERT_EQ(runWine({ASSISTANT_WINE_LOADER, "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                       "REG_DWORD", "/d", std::to_string(dpi), "/f"}),
              0);
}

void WineFixture::TearDown() {
    runWine({"wineserver", "-k"});
    runWine({"wineserver", "-w"});
    DesktopFixture::TearDown();
}

void WineFixture::configureSession() {
    prefix = root / "prefix";
    environment["WINEPREFIX"] = prefix.string();
    environment["WINEDLLOVERRIDES"] = kDllOverrides;
    environment["WINEDEBUG"] = "-all";
    // The locale gives Wine its ANSI code page; Wine reads its name from LC_ALL
    // even where the system has no such locale installed.
    environment["LANG"] = language_;
    environment["LC_ALL"] = language_;
    launcher = {ASSISTANT_WINE_LOADER};
}

int WineFixture::runWine(const std::vector<std::string>& argv, std::string* output) {
    const fs::path file = root / "wine-tool.log";
    const int status = spawnAndWait(argv, environmentWith(environment), file, std::chrono::seconds(60));
    if (output) *output = readWhole(file);
    return status;
}

std::optional<std::string> WineFixture::registryValue(const std::string& key, const std::string& name) {
    std::string output;
    if (runWine({ASSISTANT_WINE_LOADER, "reg", "query", "HKCU\\" + key, "/v", name}, &output) != 0) return std::nullopt;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word, type, value;
        if (words >> word >> type >> value && word == name) return value;
    }
    return std::nullopt;
}

}  // namespace assistant::testing
