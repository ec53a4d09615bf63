// What the program costs on disk: the build installed, stripped as the package
// strips it, into a folder of its own, every file counted.
#include "bench_table.h"

#include <stdexcept>

namespace bench {
namespace {

constexpr double kMaxInstalledMiB = 8.0;

double installedMiB(const fs::path& prefix) {
    std::uintmax_t bytes = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(prefix))
        if (entry.is_regular_file() && !entry.is_symlink()) bytes += entry.file_size();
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
