// What screen readers see of a picture box (MSAA): a graphic named and
// described as its control, whose parts (the front panel's features) are
// push buttons, simple children 1 to n, each named by its title, described by
// its text, placed where it lies and pressed by its default action.
#pragma once

#include <windows.h>

#include <oleacc.h>

namespace assistant::platform::win32 {

// The picture box's accessible object, as a reader gets it through WM_GETOBJECT;
// the caller releases it. Fails where oleacc cannot be loaded.
HRESULT makePictureAccessible(HWND picture, IAccessible** out);

// The answer to WM_GETOBJECT for the picture box `picture`; 0 leaves the request
// to the system. oleacc and oleaut32 are loaded at the first request: a program
// that no screen reader asks never loads them.
LRESULT answerAccessibleRequest(HWND picture, WPARAM wParam, LPARAM lParam);

}  // namespace assistant::platform::win32
