// What screen readers see of a window that the core makes an alert (a condition
// pop-up): the system's object for its client area, with the role of an alert and
// the window's accessible name (its condition's title), announced as it comes up.
#pragma once

#include <windows.h>

#include <oleacc.h>

namespace assistant::platform::win32 {

// The accessible object of a top-level window of ours; the caller releases it.
HRESULT makeAlertAccessible(HWND window, IAccessible** out);

// The answer to WM_GETOBJECT for such a window; 0 leaves the request to the system.
LRESULT answerAlertRequest(HWND window, WPARAM wParam, LPARAM lParam);

// Tells screen readers that the alert came up or shows something new.
void announceAlert(HWND window);

}  // namespace assistant::platform::win32
