/*
 * Loads the help viewer on first use and calls its one entry point both to show a topic and to
 * close the open help.
 */
#include "platform/win32/html_help.h"

#include <utility>

namespace assistant::platform::win32 {
namespace {

constexpr UINT kDisplayTopic = 0x0000;  // HH_DISPLAY_TOPIC
constexpr UINT kCloseAll = 0x0012;      // HH_CLOSE_ALL

}  // namespace

HtmlHelp::HtmlHelp(std::string modulePath) : modulePath_(std::move(modulePath)) {}

HtmlHelp::HtmlHelpEntry HtmlHelp::entry() {
    // A failed load is remembered too, so later calls return null without trying again.
    if (tried_) return htmlHelp_;
    tried_ = true;
    module_.reset(modulePath_.empty() ? ::LoadLibraryExA("hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)
                                      : ::LoadLibraryA(modulePath_.c_str()));
    if (module_)
        htmlHelp_ = reinterpret_cast<HtmlHelpEntry>(
            reinterpret_cast<void*>(::GetProcAddress(module_.get(), "HtmlHelpA")));
    return htmlHelp_;
}

std::intptr_t HtmlHelp::displayTopic(const std::string& target) {
    const HtmlHelpEntry htmlHelp = entry();
    if (!htmlHelp) return 0;
    return reinterpret_cast<std::intptr_t>(htmlHelp(::GetDesktopWindow(), target.c_str(), kDisplayTopic, 0));
}

void HtmlHelp::closeAll() {
    // Tests tried_ instead of calling entry(), which would load the viewer only to close nothing.
    if (tried_ && htmlHelp_) htmlHelp_(nullptr, nullptr, kCloseAll, 0);
}

}  // namespace assistant::platform::win32
