// The contents (.hhc) and the index (.hhk) of a help file: HTML lists of
// <OBJECT type="text/sitemap"> entries, each with a Name and a Local page,
// nested by <UL>.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace assistant::platform::qt {

struct SitemapEntry {
    QString name;
    QString local;  // a page inside the help file; empty for a heading without a page
    QList<SitemapEntry> children;
};

// Tolerant of what help compilers accept: tags in any case, unclosed <LI>, a
// stray </UL>; what is not an entry is skipped.
QList<SitemapEntry> parseSitemap(const QByteArray& html);

}  // namespace assistant::platform::qt
