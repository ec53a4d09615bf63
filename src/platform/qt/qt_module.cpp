// The two symbols that the module exports; everything else in it stays hidden.
#include "platform/qt/qt_display_check.h"
#include "platform/qt/help/qt_help_viewer.h"
#include "platform/qt/qt_module.h"
#include "platform/qt/qt_window_platform.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace qt = assistant::platform::qt;

namespace {

void tell(const std::string& text, char* reason, std::size_t reasonSize) {
    if (reasonSize == 0) return;
    const std::size_t length = std::min(text.size(), reasonSize - 1);
    std::memcpy(reason, text.data(), length);
    reason[length] = '\0';
}

}  // namespace

extern "C" __attribute__((visibility("default"))) assistant::platform::WindowPlatform*
assistantCreateQtWindowPlatform(assistant::platform::WindowTrace* trace, char* reason, std::size_t reasonSize) {
    // Without a display Qt would abort the process: fail the start instead.
    if (const std::optional<std::string> problem = qt::displayProblem()) {
        tell(*problem, reason, reasonSize);
        return nullptr;
    }
    try {
        return std::make_unique<qt::QtWindowPlatform>(trace).release();
    } catch (const std::exception& failure) {
        tell(failure.what(), reason, reasonSize);
        return nullptr;
    }
}

extern "C" __attribute__((visibility("default"))) assistant::platform::HelpViewer* assistantCreateQtHelpViewer() {
    try {
        return std::make_unique<qt::QtHelpViewer>().release();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The entry points must keep the signatures that the program looks them up with.
static_assert(std::is_same_v<decltype(&assistantCreateQtWindowPlatform), qt::CreateWindowPlatform>);
static_assert(std::is_same_v<decltype(&assistantCreateQtHelpViewer), qt::CreateHelpViewer>);
