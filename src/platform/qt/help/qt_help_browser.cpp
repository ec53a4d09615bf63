#include "platform/qt/help/qt_help_browser.h"

#include <QDesktopServices>
#include <QImage>
#include <QTextDocument>

namespace assistant::platform::qt {
namespace {

const QString kScheme = QStringLiteral("chm");
constexpr int kPageMargin = 18;  // logical pixels around the page's text

bool isWebLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

}  // namespace

HelpBrowser::HelpBrowser(const ChmArchive& archive, const HelpTexts& texts, QWidget* parent)
    : QTextBrowser(parent), archive_(archive), texts_(texts) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(QString::fromStdString(texts_.page));
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::openLink);
    connect(this, &QTextBrowser::sourceChanged, this, [this] { document()->setDocumentMargin(kPageMargin); });
}

void HelpBrowser::showTopic(const QString& topic) {
    QString path = topic.isEmpty() ? archive_.defaultTopic() : topic;
    if (!path.startsWith(u'/')) path.prepend(u'/');
    QUrl url;
    url.setScheme(kScheme);
    const qsizetype hash = path.indexOf(u'#');
    url.setPath(hash < 0 ? path : path.left(hash));
    if (hash >= 0) url.setFragment(path.mid(hash + 1));
    if (!archive_.read(url.path())) {
        setPlainText(QString::fromStdString(texts_.missingTopic).arg(path));
        document()->setDocumentMargin(kPageMargin);
        return;
    }
    setSource(url, QTextDocument::HtmlResource);
}

// Pictures and style sheets come from the help file alone: nothing else of the
// machine or the network is read to show a page. A refusal is an empty value,
// not a null one: on a null one the document would read a local file itself.
// A data: address is the page's own bytes, which the document decodes. Any
// other picture is handed over decoded, and a refused or broken one as a blank
// pixel: on anything that is no picture Qt loads the image's name from disk.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.scheme() == QLatin1String("data")) return {};
    std::optional<QByteArray> bytes;
    if (url.scheme() == kScheme) bytes = archive_.read(url.path());
    if (type != QTextDocument::ImageResource) return bytes.value_or(QByteArray());
    QImage picture = bytes ? QImage::fromData(*bytes) : QImage();
    if (picture.isNull()) {
        picture = QImage(1, 1, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
    }
    return picture;
}

void HelpBrowser::openLink(const QUrl& link) {
    const QUrl url = link.isRelative() ? source().resolved(link) : link;
    if (url.scheme() == kScheme) {
        if (url.path() == source().path() && url.hasFragment())
            scrollToAnchor(url.fragment());
        else
            showTopic(url.path() + (url.hasFragment() ? u'#' + url.fragment() : QString()));
    } else if (isWebLink(url)) {
        QDesktopServices::openUrl(url);
    }
}

}  // namespace assistant::platform::qt
