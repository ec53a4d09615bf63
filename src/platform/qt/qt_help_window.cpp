/*
 * Shows the pages of one ChmArchive in a text browser, giving addresses inside the archive the
 * scheme kScheme. showTopic builds such an address and checks that the archive has it; setSource
 * then makes QTextBrowser ask loadResource for the page and what it refers to. Clicked links
 * arrive in follow, which opens addresses of other schemes on the desktop.
 */
#include "platform/qt/qt_help_window.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>

namespace assistant::platform::qt {
namespace {

const QString kScheme = QStringLiteral("chm");

}  // namespace

HelpWindow::HelpWindow(ChmArchive archive) : archive_(std::move(archive)) {
    // Keeps QTextBrowser from following links itself; it still emits anchorClicked, which leads to
    // follow.
    setOpenLinks(false);
    resize(760, 560);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    const QString title = archive_.title();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
}

void HelpWindow::showTopic(const QString& topic) {
    QString path = topic.isEmpty() ? archive_.defaultTopic() : topic;
    if (!path.startsWith(u'/')) path.prepend(u'/');
    QUrl url;
    url.setScheme(kScheme);
    // "page.htm#top" becomes path "/page.htm" and fragment "top"; the archive is asked for the
    // path alone.
    const qsizetype hash = path.indexOf(u'#');
    url.setPath(hash < 0 ? path : path.left(hash));
    if (hash >= 0) url.setFragment(path.mid(hash + 1));
    if (!archive_.read(url.path())) {
        setPlainText(QStringLiteral("The topic %1 is not in this help file.").arg(path));
        return;
    }
    setSource(url, QTextDocument::HtmlResource);
}

QVariant HelpWindow::loadResource(int type, const QUrl& name) {
    // A picture "a.png" on the page /x/page.htm is looked up as /x/a.png.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.scheme() != kScheme) return QTextBrowser::loadResource(type, name);
    if (std::optional<QByteArray> bytes = archive_.read(url.path())) return *bytes;
    return {};
}

void HelpWindow::follow(const QUrl& link) {
    const QUrl url = link.isRelative() ? source().resolved(link) : link;
    if (url.scheme() == kScheme)
        setSource(url, QTextDocument::HtmlResource);
    else
        QDesktopServices::openUrl(url);
}

}  // namespace assistant::platform::qt
