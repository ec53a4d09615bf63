// One help file on screen: Back, Forward, Home and Print above the page; the
// file's contents, its index and a search over its pages in a pane beside it.
// Esc or Ctrl+W closes it.
#pragma once

#include "platform/help_texts.h"
#include "platform/qt/help/chm_archive.h"
#include "platform/qt/help/help_search.h"
#include "platform/qt/help/help_sitemap.h"

#include <QMainWindow>

class QLineEdit;
class QListWidget;
class QPagedPaintDevice;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace assistant::platform::qt {

class HelpBrowser;

class HelpWindow : public QMainWindow {
public:
    explicit HelpWindow(ChmArchive archive);
    ~HelpWindow() override;

    // topic: a path inside the archive ("/page.htm", "#anchor" allowed); empty:
    // the start page.
    void showTopic(const QString& topic);
    HelpBrowser& browser() const { return *browser_; }
    // The page shown, on a printer already set up.
    void print(QPagedPaintDevice& printer) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusPane(int pane);
    void buildToolBar();
    QWidget* buildContents();
    QWidget* buildIndex();
    QWidget* buildSearch();
    void addContents(const QList<SitemapEntry>& entries, QTreeWidgetItem* parent);
    void markContents(const QString& path);
    void askToPrint();
    void runSearch();

    ChmArchive archive_;
    HelpSearch search_;
    const HelpTexts& texts_;
    QTabWidget* panes_ = nullptr;
    HelpBrowser* browser_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QLineEdit* indexFilter_ = nullptr;
    QListWidget* index_ = nullptr;
    QLineEdit* searchWords_ = nullptr;
    QListWidget* searchHits_ = nullptr;
};

}  // namespace assistant::platform::qt
