/*
 * Opens the trace file once and gives WindowTrace a callback that appends to it.
 */
#include "platform/posix/trace_file.h"

#include "platform/posix/unique_fd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace assistant::platform::posix {

std::unique_ptr<WindowTrace> openTraceFromEnvironment() {
    const char* path = std::getenv("ASSISTANT_TRACE");
    if (!path || !*path) return nullptr;
    auto file = std::make_shared<UniqueFd>(::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (!*file) return nullptr;
    // The captured shared_ptr keeps the descriptor open while a copy of the callback lives. A
    // failed write loses its text silently.
    return std::make_unique<WindowTrace>(::getpid(), [file](std::string_view line) {
        [[maybe_unused]] const ssize_t written = ::write(file->get(), line.data(), line.size());
    });
}

}  // namespace assistant::platform::posix
