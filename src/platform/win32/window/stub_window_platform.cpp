// A stand-in until the Win32 controls exist: the in-memory windows of the
// headless platform, with the thread's messages let through at every turn.
#include "platform/headless/headless_window_platform.h"
#include "platform/win32/window/win32_window_platform.h"

#include <windows.h>

namespace assistant::platform::win32 {

std::unique_ptr<WindowPlatform> createWindowPlatform(SystemServices& sys, WindowTrace* trace) {
    auto windows = std::make_unique<headless::HeadlessWindowPlatform>(sys.clock(), trace);
    windows->setIdleHook([] {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    });
    return windows;
}

}  // namespace assistant::platform::win32
