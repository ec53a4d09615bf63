// The headless build: the whole system on the in-memory window platform and the
// Linux system services, as a real program that runs as real processes.
#include "app/headless_input.h"
#include "platform/headless/headless_window_platform.h"
#include "platform/posix/posix_services.h"
#include "platform/posix/trace_file.h"
#include "startup/resident.h"
#include "startup/start_assistant.h"

#include <memory>

int main(int argc, char** argv) {
    namespace posix = assistant::platform::posix;
    posix::PosixServices sys(argc, argv);
    const std::unique_ptr<assistant::platform::WindowTrace> trace = posix::openTraceFromEnvironment();
    sys.setWindowTrace(trace.get());

    assistant::Resident state(sys);
    std::unique_ptr<assistant::platform::headless::HeadlessWindowPlatform> windows;
    std::unique_ptr<assistant::HeadlessInput> input;
    assistant::startAssistant(state, [&]() -> assistant::platform::WindowPlatform& {
        windows = std::make_unique<assistant::platform::headless::HeadlessWindowPlatform>(sys.clock(), trace.get());
        input = assistant::HeadlessInput::fromEnvironment(state, *windows);
        return *windows;
    });
    state.ui->run();
}
