// The HTML Help viewer: HtmlHelpA of hhctrl.ocx, loaded at the first help call
// from the system folder only (never a copy planted beside the program).
#pragma once

#include "platform/win32/unique_handle.h"

#include <cstdint>
#include <string>

namespace assistant::platform::win32 {

class HtmlHelp {
public:
    // modulePath: a full path for tests; by default the system's hhctrl.ocx.
    explicit HtmlHelp(std::string modulePath = {});

    // HH_DISPLAY_TOPIC with the desktop as owner; target in the ANSI code page.
    std::intptr_t displayTopic(const std::string& target);
    // HH_CLOSE_ALL, only once the viewer was ever loaded.
    void closeAll();

private:
    using HtmlHelpEntry = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
    HtmlHelpEntry entry();

    std::string modulePath_;
    UniqueModule module_;
    HtmlHelpEntry htmlHelp_ = nullptr;
    bool tried_ = false;
};

}  // namespace assistant::platform::win32
