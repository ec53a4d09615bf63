// What screen readers see of a control (MSAA): the system's own object for its
// window, named and described as the core names the control; a picture box is a
// graphic, and a control's parts (the front panel's features) are push buttons,
// simple children 1 to n, each named by its title, described by its text,
// placed where it lies and pressed by its default action.
#pragma once

#include <windows.h>

#include <oleacc.h>

namespace assistant::platform::win32 {

// The accessible object of a control's window, as a reader gets it through
// WM_GETOBJECT; the caller releases it. Fails where oleacc cannot be loaded.
HRESULT makeControlAccessible(HWND control, IAccessible** out);

// The answer to WM_GETOBJECT for a control's window; 0 leaves the request to the
// system. oleacc and oleaut32 are loaded at the first request: a program that no
// screen reader asks never loads them.
LRESULT answerAccessibleRequest(HWND control, WPARAM wParam, LPARAM lParam);

}  // namespace assistant::platform::win32
