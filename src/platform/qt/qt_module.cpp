// The two symbols that the module exports; everything else in it stays hidden.
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_module.h"
#include "platform/qt/qt_window_platform.h"

#include <exception>
#include <memory>
#include <type_traits>

namespace qt = assistant::platform::qt;

extern "C" __attribute__((visibility("default"))) assistant::platform::WindowPlatform*
assistantCreateQtWindowPlatform(assistant::platform::WindowTrace* trace) {
    try {
        return std::make_unique<qt::QtWindowPlatform>(trace).release();
    } catch (const std::exception&) {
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
