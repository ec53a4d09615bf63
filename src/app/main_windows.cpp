// The Windows build: the Win32 system services and, only in the process that
// becomes the resident instance, the Win32 window platform. A later start finds
// the marker window, posts its command and ends before any window exists.
#include "platform/win32/trace_file.h"
#include "platform/win32/win32_services.h"
#include "platform/win32/window/win32_window_platform.h"
#include "startup/resident.h"
#include "startup/start_assistant.h"

#include <memory>

int main() {
    namespace platform = assistant::platform;
    namespace win32 = assistant::platform::win32;
    const std::unique_ptr<platform::WindowTrace> trace = win32::openTraceFromEnvironment();
    win32::Win32Services sys(trace.get());

    // Declared before the state, so that it outlives the windows that use it.
    std::unique_ptr<platform::WindowPlatform> windows;
    assistant::Resident state(sys);
    assistant::startAssistant(state, [&]() -> platform::WindowPlatform& {
        windows = win32::createWindowPlatform(sys, trace.get());
        return *windows;
    });
    state.ui->run();
}
