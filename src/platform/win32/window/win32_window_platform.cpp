/*
 * Runs the thread's message loop and holds what its windows share: fonts, bitmaps, icons and one
 * hidden window that receives the timer messages. Both loops pass their messages through
 * dispatchMessage, which offers a key press to the window under the focus before Windows
 * translates it. A WM_TIMER goes from the hidden window to timerProc, which finds the timer by its
 * id and ticks it. Font and bitmap handles given out stay owned by the caches here, so callers
 * must not delete them or keep them beyond the platform.
 */
#include "platform/win32/window/win32_window_platform.h"

#include "platform/win32/ansi_text.h"
#include "platform/win32/window/win32_native_window.h"
#include "platform/win32/window/win32_timer.h"

#include <commctrl.h>

namespace assistant::platform::win32 {
namespace {

constexpr const char* kTimerClass = "AssistantTimers";

// Carries the wanted size into the enumeration callback and the icon back out, through its
// LONG_PTR argument.
struct IconRequest {
    int width, height;
    HICON icon = nullptr;
};

// A resource's name is valid only during the enumeration: the icon is loaded there.
BOOL CALLBACK loadFirstIcon(HMODULE module, LPCSTR, LPSTR name, LONG_PTR request) {
    auto& wanted = *reinterpret_cast<IconRequest*>(request);
    wanted.icon = static_cast<HICON>(::LoadImageA(module, name, IMAGE_ICON, wanted.width, wanted.height, 0));
    // FALSE ends the enumeration, so only the first group is looked at.
    return FALSE;
}

// The first icon group of the executable, whatever its resource name.
HICON loadProgramIcon(int metricX, int metricY) {
    IconRequest request{::GetSystemMetrics(metricX), ::GetSystemMetrics(metricY)};
    ::EnumResourceNamesA(::GetModuleHandleA(nullptr), RT_GROUP_ICON, loadFirstIcon,
                         reinterpret_cast<LONG_PTR>(&request));
    return request.icon;
}

}  // namespace

std::unique_ptr<WindowPlatform> createWindowPlatform(SystemServices&, WindowTrace* trace) {
    return std::make_unique<Win32WindowPlatform>(trace);
}

Win32WindowPlatform::Win32WindowPlatform(WindowTrace* trace) : WindowPlatform(trace) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&controls);
    const HINSTANCE instance = ::GetModuleHandleA(nullptr);
    registerWindowClasses(instance);

    WNDCLASSEXA timers{};
    timers.cbSize = sizeof timers;
    timers.lpfnWndProc = timerProc;
    timers.hInstance = instance;
    timers.lpszClassName = kTimerClass;
    ::RegisterClassExA(&timers);
    // The window gets its pointer to the platform only after creation, so the messages sent while
    // it is created find null in timerProc and go to the default procedure.
    timerWindow_.reset(::CreateWindowExA(0, kTimerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr));
    if (!timerWindow_) throw PlatformError("cannot create the timer window");
    ::SetWindowLongPtrA(timerWindow_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    const WindowDc screen;
    // At 120 dots per inch the factor is 120 / 96 = 1.25 device pixels per logical pixel.
    systemScale_ = Scale(::GetDeviceCaps(screen.get(), LOGPIXELSY));
    bigIcon_.reset(loadProgramIcon(SM_CXICON, SM_CYICON));
    smallIcon_.reset(loadProgramIcon(SM_CXSMICON, SM_CYSMICON));
}

Win32WindowPlatform::~Win32WindowPlatform() {
    // Members go in reverse order of declaration, so timers_ is destroyed before timerWindow_.
    // With the pointer cleared, a message that arrives during that window's destruction no longer
    // reaches the map.
    if (timerWindow_) ::SetWindowLongPtrA(timerWindow_.get(), GWLP_USERDATA, 0);
}

std::unique_ptr<NativeWindow> Win32WindowPlatform::createNative(Window& window) {
    return std::make_unique<Win32NativeWindow>(*this, window);
}

SizeTwips Win32WindowPlatform::measureText(const FontSpec& spec, std::string_view text) {
    const WindowDc screen;
    // GDI measures in the font selected into the DC. Declared after the DC, the selection is
    // undone before the DC is released.
    const Selected selected(screen.get(), font(spec, systemScale_));
    const std::string ansi = utf8ToAnsi(text);
    SIZE extent{};
    ::GetTextExtentPoint32A(screen.get(), ansi.c_str(), static_cast<int>(ansi.size()), &extent);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(screen.get(), &metrics);
    // The width is that of the text but the height is the font's line height, so an empty text
    // still measures one line high.
    return {systemScale_.twips(extent.cx), systemScale_.twips(metrics.tmHeight)};
}

std::unique_ptr<Timer> Win32WindowPlatform::createTimer(int periodMs, std::function<void()> onTick) {
    return std::make_unique<Win32Timer>(*this, timerWindow_.get(), periodMs, std::move(onTick));
}

void Win32WindowPlatform::dispatchMessage(MSG& message) {
    // A message posted to the thread has no window; it skips the key check and goes straight on.
    const HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // The keys that the core gives a meaning never reach the control that has the focus.
    if (Win32NativeWindow* window = root ? Win32NativeWindow::of(root) : nullptr)
        if (message.message == WM_KEYDOWN && window->key(message.hwnd, message.wParam)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
}

void Win32WindowPlatform::doEvents() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Taking WM_QUIT here would hide it from the loop in run(), so it is posted again and the
        // nested loop stops.
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatchMessage(message);
    }
}

// GetMessageA returns 0 for WM_QUIT and -1 on an error; both end the loop.
void Win32WindowPlatform::run() {
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) dispatchMessage(message);
}

HFONT Win32WindowPlatform::font(const FontSpec& spec, const Scale& scale) {
    // The key holds the dots per inch beside the font, so one font on a 96 and a 120 dpi monitor
    // makes two entries.
    for (const auto& [key, made] : fonts_)
        if (key.first == spec && key.second == scale.dpi()) return made.get();
    const LOGFONTA log = scale.logFont(spec);
    UniqueFont made(::CreateFontA(log.lfHeight, 0, 0, 0, log.lfWeight, FALSE, log.lfUnderline, FALSE, log.lfCharSet,
                                  log.lfOutPrecision, log.lfClipPrecision, log.lfQuality, log.lfPitchAndFamily,
                                  log.lfFaceName));
    // Thrown before anything is stored, so a failed font is tried again at the next request.
    if (!made) throw PlatformError("CreateFontA failed for " + spec.face);
    const HFONT handle = made.get();
    fonts_.emplace_back(std::make_pair(spec, scale.dpi()), std::move(made));
    return handle;
}

HBITMAP Win32WindowPlatform::picture(const std::string& name) {
    if (const auto found = pictures_.find(name); found != pictures_.end()) return found->second.get();
    // Pictures are resources of the program, named as their asset files.
    UniqueBitmap loaded(static_cast<HBITMAP>(
        ::LoadImageA(::GetModuleHandleA(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    const HBITMAP handle = loaded.get();
    // A null result is stored too, so a missing picture is looked for in the resources only once.
    pictures_.emplace(name, std::move(loaded));
    return handle;
}

// The map borrows the timer: its entry must be removed before the timer goes. Ids count up from 1
// and are not handed out again after a removal.
UINT_PTR Win32WindowPlatform::addTimer(Win32Timer* timer) {
    const UINT_PTR id = nextTimerId_++;
    timers_[id] = timer;
    return id;
}

void Win32WindowPlatform::removeTimer(UINT_PTR id) { timers_.erase(id); }

LRESULT CALLBACK Win32WindowPlatform::timerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Win32WindowPlatform*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_TIMER && self) {
        // A WM_TIMER may still be queued when its timer is removed; its id is then absent and the
        // message is dropped.
        if (const auto found = self->timers_.find(wParam); found != self->timers_.end()) {
            try {
                found->second->tick();
            } catch (const std::exception&) {
                // A tick's failure never reaches the message loop.
            }
        }
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace assistant::platform::win32
