// The help window as screen readers see it, where Qt's own accessibility says
// more than is so: a tab is focused only while its tab bar has the focus, not
// whenever it is the current tab, and a page's viewport is never focused beside
// the page itself. So one object at a time says it has the focus.
#pragma once

namespace assistant::platform::qt {

// Once per process, before the help window is first shown.
void installHelpAccessibles();

}  // namespace assistant::platform::qt
