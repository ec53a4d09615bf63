/*
 * Searches a help file by keeping the title and plain text of its pages in memory. The first query
 * with a word in it loads them through the archive, and later ones only scan what was kept. The
 * archive is held by reference and must outlive the search.
 */
#include "platform/qt/help/help_search.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <utility>
#include <vector>

namespace assistant::platform::qt {

HelpSearch::HelpSearch(const ChmArchive& archive) : archive_(archive) {}

void HelpSearch::readPages() {
    // Set before the loop, so that a file without readable pages is not gone through again at each
    // query.
    read_ = true;
    for (const QString& path : archive_.pages()) {
        const std::optional<QByteArray> bytes = archive_.read(path);
        if (!bytes) continue;
        QTextDocument document;
        // Parsing the page drops its markup, so tag names and attributes do not count as mentions.
        document.setHtml(QString::fromUtf8(*bytes));
        QString title = document.metaInformation(QTextDocument::DocumentTitle).trimmed();
        pages_.append({path, title.isEmpty() ? path : title, document.toPlainText()});
    }
}

QList<SearchHit> HelpSearch::find(const QString& query) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = query.split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty()) return {};
    if (!read_) readPages();

    std::vector<std::pair<qsizetype, const Page*>> found;
    for (const Page& page : pages_) {
        qsizetype mentions = 0;
        for (const QString& word : words) {
            const qsizetype count = page.text.count(word, Qt::CaseInsensitive) +
                                    page.title.count(word, Qt::CaseInsensitive);
            if (count == 0) {
                // One missing word rules the page out, whatever was counted before: counts of 3
                // and 2 give 5, but 3 and 0 give no hit.
                mentions = 0;
                break;
            }
            mentions += count;
        }
        if (mentions > 0) found.emplace_back(mentions, &page);
    }
    // Stable, so pages with equally many mentions keep the archive's order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<SearchHit> hits;
    for (const auto& [mentions, page] : found) hits.append({page->path, page->title});
    return hits;
}

}  // namespace assistant::platform::qt
