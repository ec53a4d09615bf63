// The content file reader on any bytes: it reads the whole file or nothing, and
// what it reads keeps the format's limits.
#include "startup/content_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<assistant::ContentTables> tables = assistant::parseContentFile(text);
    if (!tables) return 0;
    if (tables->features.empty() || tables->features.size() > 8191) std::abort();
    if (tables->conditions.empty() || tables->conditions.size() > 32768) std::abort();
    return 0;
}
