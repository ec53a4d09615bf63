// What screen readers see of the controls that stock Qt widgets do not cover:
// a window is a window, a label that acts as a link is a link that can be
// pressed, the front-panel picture is a picture whose parts (the features) are
// buttons that can be pressed. Names and descriptions come
// from the controls.
#pragma once

namespace assistant::platform::qt {

// Once per process, before the first window is built.
void installAccessibleControls();

}  // namespace assistant::platform::qt
