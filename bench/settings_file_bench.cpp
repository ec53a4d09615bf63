// The settings file at sizes far past any real one: the ShowCard read (and a
// write) in a file of many values under the key, or of many keys. Growth
// should be linear: the resident reads the file at every card command.
#include "platform/posix/settings_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using assistant::platform::SettingValue;
using assistant::platform::posix::querySettingFile;
using assistant::platform::posix::storeSettingFile;

constexpr const char* kKeyPath = "Software\\Kelvodyne\\Tarvik\\TARVIKMON";
const std::string kKey = std::string("[HKEY_CURRENT_USER\\") + kKeyPath + "]\n";

class SettingsFolder {
public:
    SettingsFolder() {
        std::string pattern = (fs::temp_directory_path() / "settings-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
    }
    ~SettingsFolder() { fs::remove_all(folder_); }
    std::string write(const std::string& text) const {
        const std::string file = (folder_ / "user.reg").string();
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    fs::path folder_;
};

// n values under the key, ShowCard last.
std::string manyValues(long n) {
    std::string text = "REGEDIT4\n\n" + kKey;
    for (long i = 0; i < n; ++i) text += "\"Value" + std::to_string(i) + "\"=dword:00000001\n";
    return text + "\"ShowCard\"=dword:00000000\n\n";
}

// n keys beside the one that holds ShowCard, which comes last.
std::string manyKeys(long n) {
    std::string text = "REGEDIT4\n\n";
    for (long i = 0; i < n; ++i) text += "[HKEY_CURRENT_USER\\Software\\Other" + std::to_string(i) + "]\n\n";
    return text + kKey + "\"ShowCard\"=dword:00000000\n\n";
}

void readShowCard(benchmark::State& state, std::string (*make)(long)) {
    const SettingsFolder folder;
    const std::string file = folder.write(make(state.range(0)));
    for (auto _ : state) {
        const auto value = querySettingFile(file, kKeyPath, "ShowCard");
        if (!value) state.SkipWithError("ShowCard was not read");
        benchmark::DoNotOptimize(value);
    }
    state.SetComplexityN(state.range(0));
}

void writeShowCard(benchmark::State& state, std::string (*make)(long)) {
    const SettingsFolder folder;
    const std::string file = folder.write(make(state.range(0)));
    const SettingValue one{4, std::string("\x01\x00\x00\x00", 4)};
    for (auto _ : state) {
        if (!storeSettingFile(file, kKeyPath, "ShowCard", one)) state.SkipWithError("ShowCard was not written");
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK_CAPTURE(readShowCard, values, manyValues)->RangeMultiplier(2)->Range(1000, 16000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readShowCard, keys, manyKeys)->RangeMultiplier(2)->Range(1000, 16000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeShowCard, values, manyValues)->RangeMultiplier(2)->Range(1000, 16000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
