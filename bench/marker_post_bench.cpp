// What a later start pays on Linux to hand its command over: the look-up of the
// resident instance's marker and one post to the mailbox. The marker is held by
// another process, as it is in use.
#include "platform/posix/instance_marker.h"
#include "platform/posix/mailbox_files.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace assistant::platform::posix {
namespace {

class HandOff : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        name_ = "bench-" + std::to_string(::getpid());
        std::string folder = (std::filesystem::temp_directory_path() / "assistant-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data())) std::abort();
        folder_ = folder;
        mailbox_ = folder + "/tarvikmon.tmp";

        int ready[2];
        if (::pipe(ready) != 0) std::abort();
        holder_ = ::fork();
        if (holder_ == 0) {
            const auto marker = createInstanceMarker(name_);
            [[maybe_unused]] const ssize_t written = ::write(ready[1], marker ? "1" : "0", 1);
            for (;;) ::pause();
        }
        char answer = '0';
        if (::read(ready[0], &answer, 1) != 1 || answer != '1') std::abort();
        ::close(ready[0]);
        ::close(ready[1]);
    }

    void TearDown(benchmark::State&) override {
        ::kill(holder_, SIGKILL);
        ::waitpid(holder_, nullptr, 0);
        std::filesystem::remove_all(folder_);
    }

protected:
    std::string name_, folder_, mailbox_;
    pid_t holder_ = -1;
};

BENCHMARK_F(HandOff, InstanceExists)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(instanceExists(name_));
}

BENCHMARK_F(HandOff, PostToMailbox)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tryPostToMailbox(mailbox_, "|E-04 Ink G:\\"));
}

BENCHMARK_F(HandOff, InstanceExistsAndOnePost)(benchmark::State& state) {
    for (auto _ : state) {
        if (!instanceExists(name_)) state.SkipWithError("the marker was not found");
        benchmark::DoNotOptimize(tryPostToMailbox(mailbox_, "|E-04 Ink G:\\"));
    }
}

BENCHMARK_F(HandOff, PostAndTake)(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tryPostToMailbox(mailbox_, "|E-04 Ink G:\\"));
        // The take keeps the batch aside until it has run, and then it goes.
        benchmark::DoNotOptimize(tryTakeMailbox(mailbox_, folder_ + "/tarvikmon-batch.tmp"));
        benchmark::DoNotOptimize(removeMailboxFile(folder_ + "/tarvikmon-batch.tmp"));
    }
}

}  // namespace
}  // namespace assistant::platform::posix
