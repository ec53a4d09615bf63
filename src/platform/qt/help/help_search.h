// A search over the text of every page of a help file: the pages that hold all
// the words asked for, the most mentions first.
#pragma once

#include "platform/qt/help/chm_archive.h"

#include <QList>
#include <QString>

namespace assistant::platform::qt {

struct SearchHit {
    QString path;   // inside the archive
    QString title;  // the page's <title>, else its path
};

class HelpSearch {
public:
    // Reads the pages at the first search, not before.
    explicit HelpSearch(const ChmArchive& archive);

    // Words are matched case-insensitively as parts of the page's words; an
    // empty query finds nothing.
    QList<SearchHit> find(const QString& query);

private:
    struct Page {
        QString path, title, text;
    };
    void readPages();

    const ChmArchive& archive_;
    QList<Page> pages_;
    bool read_ = false;
};

}  // namespace assistant::platform::qt
