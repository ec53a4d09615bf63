// The help window as screen readers see it, where Qt's own accessibility says
// more than is so or less: a tab is focused only while its tab bar has the
// focus, not whenever it is the current tab; the page is a document whose links
// are links inside it, each pressed as a click, and its viewport says nothing of
// the focus beside it. So one object at a time says it has the focus.
#pragma once

#include <QString>

namespace assistant::platform::qt {

// "&Index" and "索引(&I)" without their Alt key, as tooltips and screen readers give them.
QString withoutMnemonic(const QString& label);

// Once per process, before the help window is first shown.
void installHelpAccessibles();

}  // namespace assistant::platform::qt
