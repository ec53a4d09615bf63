// The test console's fill, in process on the Qt window platform: loads frmTest
// with as many conditions as asked, shows it and lets it draw. Prints the
// milliseconds from the start of the load to the end of the first paint.
// usage: console_fill COUNT
#include "content_fixture.h"
#include "platform/posix/posix_services.h"
#include "platform/qt/qt_window_platform.h"
#include "startup/resident.h"
#include "windows/frm_test.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const int count = std::atoi(argv[1]);
    assistant::platform::posix::PosixServices sys(1, argv);
    assistant::platform::qt::QtWindowPlatform windows(nullptr);
    assistant::Resident state(sys);
    state.ui = &windows;
    state.content = *assistant::parseContentFile(bench::contentFileText(1, count));
    assistant::FrmTest console(state);
    const auto start = std::chrono::steady_clock::now();
    console.show();
    windows.doEvents();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.3f\n", elapsed.count());
    return 0;
}
