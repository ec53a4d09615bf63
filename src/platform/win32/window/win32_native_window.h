// One window on Win32: a top-level window built from the window's design table
// alone, mirroring the state that the Window and its controls own, and feeding
// the user's input back to it as events; hidden while the window is unloaded.
#pragma once

#include "platform/user_input.h"
#include "platform/win32/window/win32_handles.h"
#include "platform/win32/window/win32_units.h"
#include "platform/window.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace assistant::platform::win32 {

class Win32WindowPlatform;
class ChildControl;

void registerWindowClasses(HINSTANCE instance);

class Win32NativeWindow : public NativeWindow {
public:
    Win32NativeWindow(Win32WindowPlatform& platform, Window& window);
    ~Win32NativeWindow() override;
    Win32NativeWindow(const Win32NativeWindow&) = delete;
    Win32NativeWindow& operator=(const Win32NativeWindow&) = delete;

    void unloaded() override;
    void titleChanged() override;
    void visibilityChanged() override;
    void controlChanged(const Control& control, Property property) override;
    void centre() override;
    void bringToFront() override;
    void focus(const Control& control) override;
    void announceAlert(bool refill) override;

    // The object behind a top-level window made here; null for any other window.
    static Win32NativeWindow* of(HWND window);

    HWND handle() const { return hwnd_.get(); }
    Window& window() const { return window_; }
    Win32WindowPlatform& platform() const { return platform_; }
    const Scale& scale() const { return scale_; }
    HBRUSH backBrush() const { return backBrush_.get(); }
    ChildControl* childOf(const std::string& controlName) const;
    // The window that shows a control; null for an outline, which its picture box draws.
    HWND controlHandle(const Control& control) const;

    // A key pressed while `focus` has the focus, for the core; true when the core
    // took it. The window may be unloaded when it returns, and this object with it.
    bool key(HWND focus, WPARAM virtualKey);
    // Shows text as the tooltip of a child window; empty text shows none. With
    // an area (twips of the child) the keyboard chose what the tip names: while
    // the child has the focus the tip shows below that area at once.
    void setToolTip(HWND child, const std::string& text, const std::optional<RectTwips>& area);
    void hideKeyboardTip();

private:
    friend void registerWindowClasses(HINSTANCE instance);
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool pointerInput(UINT message, LPARAM lParam);
    bool makeTooltips();
    void showKeyboardTip(HWND child, const std::string& ansi, const RectTwips& area);
    ChildControl* childOf(HWND child) const;
    void placeClientArea();

    Win32WindowPlatform& platform_;
    Window& window_;
    const bool alert_;  // screen readers meet the window as an alert named by its title label
    Scale scale_;
    UniqueBrush backBrush_;
    input::ClickTracker clicks_;
    std::vector<std::unique_ptr<ChildControl>> children_;
    HWND focused_ = nullptr;  // the child that had the focus when the window was last active
    HWND tooltips_ = nullptr;   // owned by hwnd_, destroyed with it
    std::vector<HWND> tipped_;  // children that have a tool in tooltips_
    bool keyboardTip_ = false;  // the tracked tool of the keyboard's tips is in tooltips_
    UniqueWindow hwnd_;         // declared last: its children go before the objects above
};

}  // namespace assistant::platform::win32
