// What the program costs on disk: the build installed, stripped as the package
// strips it, into a folder of its own, every file counted.
#include "bench_table.h"

#include <sys/stat.h>

#include <set>
#include <stdexcept>
#include <utility>

namespace bench {
namespace {

constexpr double kMaxInstalledMiB = 8.0;

// A file with several names (the language folders link the program) counts once, as on disk.
double installedMiB(const fs::path& prefix) {
    std::uintmax_t bytes = 0;
    std::set<std::pair<dev_t, ino_t>> counted;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(prefix)) {
        struct stat status {};
        if (::lstat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (counted.emplace(status.st_dev, status.st_ino).second) bytes += static_cast<std::uintmax_t>(status.st_size);
    }
    return static_cast<double>(bytes) / (1024 * 1024);
}

}  // namespace

void addSizeRows(const Programs&, const Settings&, Table& table) {
    const TempFolder folder("assistant-bench-install");
    const fs::path prefix = folder.path() / "usr";
    const std::string output =
        outputOf({ASSISTANT_CMAKE, "--install", ASSISTANT_BUILD_DIR, "--prefix", prefix.string(), "--strip"});
    if (!fs::exists(prefix)) throw std::runtime_error("cmake --install made nothing: " + output);
    const double size = installedMiB(prefix);
    table.add({"installed size, stripped", mebibytes(size), "-", "-", "at most 8 MiB", size <= kMaxInstalledMiB});
}

}  // namespace bench
