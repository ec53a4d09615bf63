// The test console's fill, in process on the Qt window platform: loads frmTest
// with as many conditions as asked, shows it and lets it draw. Prints the
// milliseconds from the start of the load to the end of the first paint.
// usage: console_fill COUNT
#include "platform/posix/posix_services.h"
#include "platform/qt/qt_window_platform.h"
#include "startup/resident.h"
#include "windows/frm_test.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const int count = std::atoi(argv[1]);
    assistant::platform::posix::PosixServices sys(1, argv);
    assistant::platform::qt::QtWindowPlatform windows(nullptr);
    assistant::Resident state(sys);
    state.ui = &windows;
    // The conditions' texts are views, as the content file's reader leaves them.
    std::vector<std::string> titles, codes;
    for (int i = 0; i < count; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "ERR_%05d", i);
        titles.push_back("Condition " + std::to_string(i) + " title");
        codes.push_back(code);
    }
    state.content.conditions.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < state.content.conditions.size(); ++i) {
        state.content.conditions[i].title = titles[i];
        state.content.conditions[i].matchText = codes[i];
    }
    assistant::FrmTest console(state);
    const auto start = std::chrono::steady_clock::now();
    console.show();
    windows.doEvents();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.3f\n", elapsed.count());
    return 0;
}
