/*
 * Keeps a list of open help files, each with its absolute path and its window. A request is split
 * into file and topic; the file's window is looked up by path or made, then shows the topic and
 * comes to the front. A window that was closed stays in the list, hidden, until its file is asked
 * for again or closeAll empties the list.
 */
#include "platform/qt/help/qt_help_viewer.h"

#include "platform/qt/help/qt_help_window.h"
#include "platform/qt/qt_units.h"

#include <QFileInfo>

#include <algorithm>

namespace assistant::platform::qt {

QtHelpViewer::QtHelpViewer() = default;
QtHelpViewer::~QtHelpViewer() { closeAll(); }

std::intptr_t QtHelpViewer::display(const std::string& target) {
    const QString text = toQString(target);
    // "/docs/a.chm::/page.htm" gives the file "/docs/a.chm" and the topic "/page.htm"; without
    // "::" the topic is empty.
    const qsizetype split = text.indexOf(QStringLiteral("::"));
    const QString path = QFileInfo(split < 0 ? text : text.left(split)).absoluteFilePath();
    const QString topic = split < 0 ? QString() : text.mid(split + 2);

    auto open = std::find_if(open_.begin(), open_.end(), [&](const Open& entry) { return entry.path == path; });
    // A window that the user closed opens again as new: no earlier search, no earlier focus.
    if (open != open_.end() && !open->window->isVisible()) {
        open_.erase(open);
        open = open_.end();
    }
    if (open == open_.end()) {
        std::optional<ChmArchive> archive = ChmArchive::open(path);
        if (!archive) return 0;
        open_.push_back({path, std::unique_ptr<HelpWindow, DeleteLater>(
                                   std::make_unique<HelpWindow>(std::move(*archive)).release())});
        open = std::prev(open_.end());
    }
    HelpWindow& window = *open->window;
    window.showTopic(topic);
    window.show();
    window.raise();
    window.activateWindow();
    return static_cast<std::intptr_t>(window.winId());
}

void QtHelpViewer::closeAll() {
    for (Open& entry : open_) entry.window->hide();
    open_.clear();
}

}  // namespace assistant::platform::qt
