// The child side of a Win32 window: one object per control of the design, the
// standard control that shows it (a static, edit, button, list box or our own
// picture box; outlines are drawn by their picture box), its colours, and the
// pointer input of the controls that report it themselves.
#pragma once

#include "platform/win32/window/win32_handles.h"
#include "platform/win32/window/win32_native_window.h"
#include "platform/window.h"

#include <windows.h>

#include <memory>

namespace assistant::platform::win32 {

inline constexpr const char* kPictureClass = "AssistantPicture";
LRESULT CALLBACK pictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class ChildControl {
public:
    ChildControl(const ChildControl&) = delete;
    ChildControl& operator=(const ChildControl&) = delete;

    // The child control behind a control's window; null for any other window.
    static ChildControl* of(HWND window);

    const Control& control() const { return control_; }
    Win32NativeWindow& owner() const { return owner_; }
    HWND handle() const { return hwnd_; }  // null for an outline

    void apply(Property property);
    // Every property, in the order a new control takes them.
    void applyAll();
    // The brush for WM_CTLCOLOR*, after setting the colours on the device context;
    // null for the system's defaults.
    HBRUSH colours(HDC dc);
    // A press whose release has not come is dropped.
    void forgetInput() { clicks_ = {}; }
    // A notification of WM_COMMAND; the window may be gone when it returns.
    void command(WORD code);

private:
    friend std::unique_ptr<ChildControl> makeChildControl(Win32NativeWindow&, const Control&, int);
    ChildControl(Win32NativeWindow& owner, const Control& control, int id);
    friend LRESULT CALLBACK pictureProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK inputProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
    static LRESULT CALLBACK accessibleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR self);
    bool pointerInput(UINT message, LPARAM lParam);
    void paintPicture(HDC dc) const;
    void drawFocus(HDC dc) const;
    void drawOutline(HDC dc, const Control& shape) const;
    void invalidateBeneath();
    void place();
    void fillList();
    HWND containerHandle() const;

    Win32NativeWindow& owner_;
    const Control& control_;
    HWND hwnd_ = nullptr;
    UniqueBrush backBrush_;
    input::ClickTracker clicks_;
    RECT placed_{};
};

// The one factory: the child control for a control of any kind, `id` its command id.
std::unique_ptr<ChildControl> makeChildControl(Win32NativeWindow& owner, const Control& control, int id);

}  // namespace assistant::platform::win32
