/*
 * Opens the file named by an environment variable and hands WindowTrace a function that appends
 * one line to it; without a usable file there is no trace.
 */
#include "platform/win32/trace_file.h"

#include "platform/win32/unique_handle.h"

#include <string>
#include <string_view>

namespace assistant::platform::win32 {

std::unique_ptr<WindowTrace> openTraceFromEnvironment() {
    char path[MAX_PATH * 4];
    const DWORD length = ::GetEnvironmentVariableA("ASSISTANT_TRACE", path, sizeof path);
    // Zero means unset or empty. For a value too long the call returns the size it needs, which is
    // larger than the buffer.
    if (length == 0 || length >= sizeof path) return nullptr;
    // Append-only access: each line lands whole at the end beside other processes' lines.
    auto file = std::make_shared<UniqueFile>(::CreateFileA(path, FILE_APPEND_DATA | SYNCHRONIZE,
                                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!*file) return nullptr;
    // The captured shared_ptr keeps the file open after this function returns.
    return std::make_unique<WindowTrace>(::GetCurrentProcessId(), [file](std::string_view line) {
        DWORD written = 0;
        ::WriteFile(file->get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    });
}

}  // namespace assistant::platform::win32
