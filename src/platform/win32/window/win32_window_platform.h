// The window platform on the Win32 API ("A" functions): windows built from
// their design tables, text measured with GetTextExtentPoint32A in the font
// that draws it, timers with SetTimer and the thread's message loop.
#pragma once

#include "platform/win32/window/win32_handles.h"
#include "platform/win32/window/win32_units.h"
#include "platform/system_services.h"
#include "platform/window_platform.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace assistant::platform::win32 {

class Win32Timer;

// The window platform of the Windows build, made by the process that becomes the
// resident instance. The instance marker is the system services' own hidden
// window: no window of this platform carries the instance name as its title.
std::unique_ptr<WindowPlatform> createWindowPlatform(SystemServices& sys, WindowTrace* trace);

class Win32WindowPlatform : public WindowPlatform {
public:
    explicit Win32WindowPlatform(WindowTrace* trace);
    ~Win32WindowPlatform() override;

    std::unique_ptr<NativeWindow> createNative(Window& window) override;
    SizeTwips measureText(const FontSpec& font, std::string_view text) override;
    std::unique_ptr<Timer> createTimer(int periodMs, std::function<void()> onTick) override;
    void doEvents() override;
    void run() override;

    // Made once per font and scale, kept for the life of the platform.
    HFONT font(const FontSpec& font, const Scale& scale);
    // A picture box's bitmap by its asset name, from the program's resources; null when absent.
    HBITMAP picture(const std::string& name);
    HICON icon(bool small) const { return small ? smallIcon_.get() : bigIcon_.get(); }
    // The scale of the primary monitor, where text is measured.
    const Scale& systemScale() const { return systemScale_; }

private:
    friend class Win32Timer;
    static LRESULT CALLBACK timerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    UINT_PTR addTimer(Win32Timer* timer);
    void removeTimer(UINT_PTR id);
    void dispatchMessage(MSG& message);

    Scale systemScale_;
    UniqueWindow timerWindow_;  // message-only: receives WM_TIMER for every timer
    std::map<UINT_PTR, Win32Timer*> timers_;
    UINT_PTR nextTimerId_ = 1;
    std::vector<std::pair<std::pair<FontSpec, int>, UniqueFont>> fonts_;
    std::map<std::string, UniqueBitmap> pictures_;
    UniqueIcon bigIcon_, smallIcon_;
};

}  // namespace assistant::platform::win32
