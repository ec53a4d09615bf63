// What a later start costs: a process that finds the resident instance, posts
// its command into the mailbox and ends, beside a small static program that
// does nothing. The program measured is ASSISTANT_BENCH_EXE (a desktop build,
// say) or the headless build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
namespace fs = std::filesystem;

pid_t spawnIn(const fs::path& folder, const std::string& exe, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// A resident instance of its own in a folder of its own, for the life of the benchmark.
class Resident {
public:
    Resident() {
        const char* chosen = std::getenv("ASSISTANT_BENCH_EXE");
        const fs::path source = chosen && *chosen ? chosen : ASSISTANT_HEADLESS_EXE;
        folder_ = fs::temp_directory_path() / ("assistant-bench-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        // Copy the whole program folder, so that a desktop build finds its modules.
        fs::copy(source.parent_path(), folder_, fs::copy_options::recursive);
        exe_ = (folder_ / source.filename()).string();
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        unsetenv("ASSISTANT_TRACE");
        pid_ = spawnIn(folder_, exe_, {});  // the front panel stays shown: the instance lives on
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    ~Resident() {
        kill(pid_, SIGKILL);
        waitFor(pid_);
        fs::remove_all(folder_);
    }
    const std::string& exe() const { return exe_; }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
    std::string exe_;
    pid_t pid_ = -1;
};

void LaterStart(benchmark::State& state) {
    static Resident resident;
    for (auto _ : state) {
        const pid_t pid = spawnIn(resident.folder(), resident.exe(), {"BENCH_NO_SUCH_CODE"});
        if (waitFor(pid) != 0) state.SkipWithError("the later start failed");
    }
}

void SmallStaticProgram(benchmark::State& state) {
    for (auto _ : state) waitFor(spawnIn(fs::temp_directory_path(), ASSISTANT_TINY_STATIC_EXE, {}));
}

BENCHMARK(LaterStart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SmallStaticProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
