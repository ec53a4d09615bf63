/*
 * Turns the tag soup of a contents or index file into a tree of entries in one pass over its tags.
 * Only ul, object and param tags are looked at: lists set the depth, an object opens and closes an
 * entry, and params fill it. The text between tags is ignored.
 */
#include "platform/qt/help/help_sitemap.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <optional>

namespace assistant::platform::qt {
namespace {

QString attribute(const QString& tag, const QString& name) {
    // The value may stand in double quotes, in single quotes or bare; each form has its own group.
    const QRegularExpression pattern(
        QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(tag);
    if (!match.hasMatch()) return {};
    // A group that took no part starts at -1. Testing the start rather than the text lets an empty
    // quoted value count as found.
    for (int group = 1; group <= 3; ++group)
        if (match.capturedStart(group) >= 0) return match.captured(group);
    return {};
}

// Entities such as &amp; in a value become their characters.
QString decoded(const QString& value) {
    // Spares plain values the HTML parser; "R&amp;D" goes through it and becomes "R&D".
    if (!value.contains(u'&')) return value;
    return QTextDocumentFragment::fromHtml(value).toPlainText();
}

}  // namespace

QList<SitemapEntry> parseSitemap(const QByteArray& html) {
    // The help's text is UTF-8 on Linux, as the help project is written.
    const QString text = QString::fromUtf8(html);
    static const QRegularExpression tags(QStringLiteral("<\\s*(/?)\\s*(ul|object|param)\\b([^>]*)>"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<SitemapEntry> top;
    // The lists open at this moment; an entry goes into the innermost one, and
    // a list opened after an entry holds that entry's children.
    QList<QList<SitemapEntry>*> open{&top};
    std::optional<SitemapEntry> entry;
    bool inSitemap = false;
    for (auto match = tags.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch tag = match.next();
        const bool closing = !tag.captured(1).isEmpty();
        const QString name = tag.captured(2).toLower();
        const QString attributes = tag.captured(3);
        if (name == QLatin1String("ul")) {
            if (!closing) {
                QList<SitemapEntry>* list = open.back();
                // A list with no entry yet has no parent to offer, so the same list is pushed
                // again and its </UL> still has something to pop. The pointers stay valid because
                // entries are added to the innermost list alone: a list does not grow while one of
                // its entries has its children open.
                open.append(list->isEmpty() ? list : &list->back().children);
            } else if (open.size() > 1) {
                // The bottom element, top, is not popped, so open.back() exists even after a stray
                // </UL>.
                open.removeLast();
            }
        } else if (name == QLatin1String("object")) {
            if (!closing) {
                inSitemap = attribute(attributes, QStringLiteral("type")).compare(QLatin1String("text/sitemap"),
                                                                                 Qt::CaseInsensitive) == 0;
                // Starts afresh, dropping an entry whose object was not closed.
                if (inSitemap) entry = SitemapEntry{};
            } else if (inSitemap && entry) {
                // Added at the closing tag, when its params are known; an entry without a name is
                // left out.
                if (!entry->name.isEmpty()) open.back()->append(*entry);
                entry.reset();
                inSitemap = false;
            }
        } else if (inSitemap && entry && !closing) {
            const QString param = attribute(attributes, QStringLiteral("name")).toLower();
            const QString value = decoded(attribute(attributes, QStringLiteral("value")));
            // The first value of each kind wins: an entry with several Local params keeps the
            // first page.
            if (param == QLatin1String("name") && entry->name.isEmpty()) entry->name = value;
            if (param == QLatin1String("local") && entry->local.isEmpty()) entry->local = value;
        }
    }
    return top;
}

}  // namespace assistant::platform::qt
