/*
 * Gives a window's client area an accessible object that answers name and role itself and leaves
 * other requests to ForwardingAccessible. The object can be made directly or in answer to a
 * request, and a separate event tells screen readers to look at it.
 */
#include "platform/win32/window/alert_accessible.h"

#include "platform/win32/window/forwarding_accessible.h"
#include "platform/win32/window/win32_native_window.h"

namespace assistant::platform::win32 {
namespace {

class AlertAccessible final : public ForwardingAccessible {
public:
    using ForwardingAccessible::ForwardingAccessible;

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // Only the window itself gets the special answer; its children keep the forwarded one.
        if (!isSelf(child)) return ForwardingAccessible::get_accName(child, name);
        const Win32NativeWindow* native = this->native();
        // A reader may still hold the object after the window is gone; it then gets E_FAIL.
        return native ? toBstr(native->window().accessibleName(), name) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!isSelf(child)) return ForwardingAccessible::get_accRole(child, role);
        if (!role) return E_POINTER;
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_ALERT;
        return S_OK;
    }

private:
    // The window while it lives; a reader may keep this object longer.
    Win32NativeWindow* native() const { return ::IsWindow(window_) ? Win32NativeWindow::of(window_) : nullptr; }
};

}  // namespace

HRESULT makeAlertAccessible(HWND window, IAccessible** out) { return makeForwarding<AlertAccessible>(window, out); }

LRESULT answerAlertRequest(HWND window, WPARAM wParam, LPARAM lParam) {
    return answerClientRequest<AlertAccessible>(window, wParam, lParam);
}

// The event names the client area itself, the object whose name and role are overridden above.
void announceAlert(HWND window) { ::NotifyWinEvent(EVENT_SYSTEM_ALERT, window, OBJID_CLIENT, CHILDID_SELF); }

}  // namespace assistant::platform::win32
