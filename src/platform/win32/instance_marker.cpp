#include "platform/win32/instance_marker.h"

#include "platform/win32/unique_handle.h"

#include <algorithm>
#include <stdexcept>

namespace assistant::platform::win32 {
namespace {

constexpr const char* kMarkerClass = "KelvodyneAssistantInstance";
// Long enough for any start to finish its look-up and creation; a holder that
// hangs for longer does not keep this start from going on.
constexpr DWORD kMutexWaitMs = 5000;

class WindowMarker : public InstanceMarker {
public:
    explicit WindowMarker(HWND window) : window_(window) {}
    ~WindowMarker() override { ::DestroyWindow(window_); }
    void rename(const std::string& name) override { ::SetWindowTextA(window_, name.c_str()); }

private:
    HWND window_;
};

bool registerMarkerClass() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kMarkerClass;
    return ::RegisterClassExA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Our own windows may carry the title too (a window platform mirrors the poll
// window's title); only another process's window means another instance.
bool foreignWindowExists(const std::string& name) {
    const DWORD self = ::GetCurrentProcessId();
    for (HWND window = ::FindWindowExA(nullptr, nullptr, nullptr, name.c_str()); window;
         window = ::FindWindowExA(nullptr, window, nullptr, name.c_str())) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner != self) return true;
    }
    return false;
}

// "\" is the one character a mutex name may not hold after its namespace.
std::string mutexName(const std::string& name) {
    std::string safe = name;
    std::replace(safe.begin(), safe.end(), '\\', '/');
    return "Local\\KelvodyneAssistant/" + safe;
}

class MutexLock {
public:
    explicit MutexLock(const std::string& name) : mutex_(::CreateMutexA(nullptr, FALSE, name.c_str())) {
        // An abandoned mutex is ours as well: its holder died, the look-up is still sound.
        const DWORD result = mutex_ ? ::WaitForSingleObject(mutex_.get(), kMutexWaitMs) : WAIT_FAILED;
        held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    }
    ~MutexLock() {
        if (held_) ::ReleaseMutex(mutex_.get());
    }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    UniqueHandle mutex_;
    bool held_ = false;
};

}  // namespace

bool instanceExists(const std::string& name) { return ::FindWindowExA(nullptr, nullptr, nullptr, name.c_str()); }

std::unique_ptr<InstanceMarker> createInstanceMarker(const std::string& name) {
    const MutexLock lock(mutexName(name));
    if (foreignWindowExists(name)) return nullptr;
    if (!registerMarkerClass()) throw std::runtime_error("cannot register the instance marker's class");
    HWND window = ::CreateWindowExA(WS_EX_TOOLWINDOW, kMarkerClass, name.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr,
                                    nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (!window) throw std::runtime_error("cannot create the instance marker's window");
    return std::make_unique<WindowMarker>(window);
}

}  // namespace assistant::platform::win32
