// The Linux desktop build: the Linux system services and, only in the process
// that becomes the resident instance, the Qt window platform, opened as a
// module from the program's own folder. A later start that only hands its
// command over never loads Qt.
#include "platform/posix/instance_marker.h"
#include "platform/posix/posix_services.h"
#include "platform/posix/trace_file.h"
#include "platform/qt/qt_module.h"
#include "startup/resident.h"
#include "startup/start_assistant.h"

#include <dlfcn.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

namespace platform = assistant::platform;
namespace qt = assistant::platform::qt;

// The module stays open for the life of the process: the objects it made run its code.
void* openModule(const std::string& folder) {
    const std::string path = folder + qt::kModuleFileName;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        std::fprintf(stderr, "tarvikmon: cannot load the window platform: %s\n", reason ? reason : path.c_str());
        throw platform::PlatformError("cannot load " + path);
    }
    return module;
}

template <typename Entry>
Entry entryPoint(void* module, const char* name) {
    void* symbol = dlsym(module, name);
    if (!symbol) throw platform::PlatformError(std::string("the window platform has no ") + name);
    return reinterpret_cast<Entry>(symbol);
}

}  // namespace

int main(int argc, char** argv) {
    // One heap for every thread: Qt's few (its X event reader, its D-Bus
    // connection, its pool of drawing threads) each kept an arena of their own,
    // some 40 KiB apiece, for the life of the resident.
    mallopt(M_ARENA_MAX, 1);
    const std::unique_ptr<platform::WindowTrace> trace = platform::posix::openTraceFromEnvironment();
    platform::posix::PosixServices sys(argc, argv, trace.get());
    // Windows are seen only on their own display: a start on another one is another session's.
    sys.setInstanceScope(platform::posix::displayScope());

    // Declared before the state, so that they outlive the windows that use them.
    std::unique_ptr<platform::WindowPlatform> windows;
    std::unique_ptr<platform::HelpViewer> help;
    assistant::Resident state(sys);
    assistant::startAssistant(state, [&]() -> platform::WindowPlatform& {
        void* module = openModule(state.location.folder);
        char reason[512] = "the window platform could not start";
        windows.reset(
            entryPoint<qt::CreateWindowPlatform>(module, qt::kCreateWindowPlatform)(trace.get(), reason, sizeof reason));
        if (!windows) {
            std::fprintf(stderr, "tarvikmon: %s\n", reason);
            throw platform::PlatformError(reason);
        }
        help.reset(entryPoint<qt::CreateHelpViewer>(module, qt::kCreateHelpViewer)());
        sys.setHelpViewer(help.get());
        return *windows;
    });
    state.ui->run();
}
