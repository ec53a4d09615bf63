// The help window's page as screen readers see it: a document with its text,
// and its links as links inside it, each named by its text and pressed as a
// click on it; a link that Tab reached has the focus, the page otherwise.
#pragma once

class QAccessibleInterface;

namespace assistant::platform::qt {

class HelpBrowser;

// Qt's accessibility cache owns what this makes.
QAccessibleInterface* makePageAccessible(HelpBrowser* browser);

}  // namespace assistant::platform::qt
