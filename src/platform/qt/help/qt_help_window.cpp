/*
 * Builds a window around one help file: a browser for the page, tabs with contents, index and
 * search beside it, and a tool bar above. Tree and list items carry a page path under kPageRole;
 * activating one calls showTopic, which hands the path to the browser, and the browser's
 * sourceChanged comes back to markContents so that the tree follows. The browser must exist before
 * the tool bar connects to it, and the tab widget before the contents are built, because the event
 * filter on the tree reads both. Printing is left to a module that is loaded when first asked for.
 */
#include "platform/qt/help/qt_help_window.h"

#include "platform/qt/help/help_accessible.h"
#include "platform/qt/help/qt_help_browser.h"
#include "platform/qt/qt_module.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <dlfcn.h>

#include <iterator>

#include <string>

namespace assistant::platform::qt {
namespace {

constexpr int kPageRole = Qt::UserRole;
constexpr int kPaneMargin = 6;

QString text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// A list item or tree item that leads to a page carries that page.
QString pageOf(const QVariant& data) { return data.toString(); }

// Stacks the widgets from top to bottom. The layout makes the holder their parent, so widgets made
// without one are owned from here on; a holder made without a parent gets one when it is added as
// a tab.
QWidget* column(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* holder = std::make_unique<QWidget>(parent).release();
    auto* layout = std::make_unique<QVBoxLayout>(holder).release();
    layout->setContentsMargins(kPaneMargin, kPaneMargin, kPaneMargin, kPaneMargin);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    return holder;
}

// Flattens the nested index into one list, depth first: "Print" with a child "Margins" gives
// "Print" and then "Print, Margins". An entry without a page gets no line, but its name still
// stands before those of its children.
void addIndexEntries(QListWidget& list, const QList<SitemapEntry>& entries, const QString& prefix) {
    for (const SitemapEntry& entry : entries) {
        const QString name = prefix.isEmpty() ? entry.name : prefix + QStringLiteral(", ") + entry.name;
        if (!entry.local.isEmpty()) {
            auto* item = std::make_unique<QListWidgetItem>(name).release();
            item->setData(kPageRole, entry.local);
            list.addItem(item);
        }
        addIndexEntries(list, entry.children, name);
    }
}

}  // namespace

// From here on only the member archive_ holds the file, as the parameter has been moved from. The
// member is declared before search_ and texts_, so it is ready when they are built from it.
HelpWindow::HelpWindow(ChmArchive archive)
    : archive_(std::move(archive)), search_(archive_), texts_(helpTextsFor(archive_.language())) {
    installHelpAccessibles();
    const QString title = archive_.title();
    setWindowTitle(title.isEmpty() ? text(texts_.helpTitle) : title);
    browser_ = std::make_unique<HelpBrowser>(archive_, texts_, this).release();

    panes_ = std::make_unique<QTabWidget>(this).release();
    panes_->setAccessibleName(text(texts_.navigation));
    panes_->addTab(buildContents(), text(texts_.contents));
    panes_->addTab(buildIndex(), text(texts_.index));
    panes_->addTab(buildSearch(), text(texts_.search));
    // A tab's Alt key puts the cursor in its pane, not on the tab.
    panes_->tabBar()->installEventFilter(this);

    auto* split = std::make_unique<QSplitter>(this).release();
    split->addWidget(panes_);
    split->addWidget(browser_);
    // Only the page has a stretch factor, so a wider window gives its extra width to the page. The
    // sizes 260 and 640 add up to the width of 900 set below.
    split->setStretchFactor(1, 1);
    split->setSizes({260, 640});
    setCentralWidget(split);
    buildToolBar();

    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = std::make_unique<QShortcut>(keys, this).release();
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
    // The signal comes before source() changes: the path is the signal's.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { markContents(url.path()); });

    resize(900, 620);
    // The size must be set before this, as rect() supplies half of it. With an available area of
    // 1920 by 1080 at the origin, the centre (959, 539) less (449, 309) puts the window at (510,
    // 230).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::showTopic(const QString& topic) { browser_->showTopic(topic); }

void HelpWindow::buildToolBar() {
    QToolBar* bar = addToolBar(text(texts_.toolBar));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Inside this lambda the parameter hides the function text(), so callers convert their UTF-8
    // before they pass it.
    const auto add = [&](QStyle::StandardPixmap icon, const QString& text, const QKeySequence& keys) {
        QAction* action = bar->addAction(style()->standardIcon(icon), text);
        action->setShortcut(keys);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(withoutMnemonic(text), keys.toString(QKeySequence::NativeText)));
        return action;
    };
    QAction* back = add(QStyle::SP_ArrowBack, text(texts_.back), QKeySequence(Qt::ALT | Qt::Key_Left));
    QAction* forward = add(QStyle::SP_ArrowForward, text(texts_.forward), QKeySequence(Qt::ALT | Qt::Key_Right));
    QAction* home = add(QStyle::SP_DirHomeIcon, text(texts_.home), QKeySequence(Qt::ALT | Qt::Key_Home));
    QAction* print = add(QStyle::SP_FileIcon, text(texts_.print), QKeySequence::Print);
    // No page has been shown yet, so there is no history; from here on the browser's two signals
    // switch the buttons.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(home, &QAction::triggered, this, [this] { showTopic({}); });
    connect(print, &QAction::triggered, this, &HelpWindow::askToPrint);
}

QWidget* HelpWindow::buildContents() {
    contents_ = std::make_unique<QTreeWidget>().release();
    contents_->setObjectName(QStringLiteral("contents"));
    contents_->setHeaderHidden(true);
    contents_->setAccessibleName(withoutMnemonic(text(texts_.contents)));
    // The page shown is marked by selection; the tree has a current item only while it has
    // the focus, so that a screen reader hears of one focused object at a time.
    contents_->installEventFilter(this);
    // A help file that names no contents, or whose contents cannot be read, still opens, with an
    // empty tree.
    if (const QString path = archive_.contentsPath(); !path.isEmpty())
        if (const std::optional<QByteArray> sitemap = archive_.read(path)) addContents(parseSitemap(*sitemap), nullptr);
    contents_->expandAll();
    connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // A heading may have no page. Its empty path must stop here, since showTopic takes an
        // empty topic for the start page.
        if (const QString page = pageOf(item->data(0, kPageRole)); !page.isEmpty()) showTopic(page);
    });
    // A click is passed on as an activation, so the mouse and the keyboard share the one handler
    // above.
    connect(contents_, &QTreeWidget::itemClicked, contents_, &QTreeWidget::itemActivated);
    return column(nullptr, {contents_});
}

void HelpWindow::addContents(const QList<SitemapEntry>& entries, QTreeWidgetItem* parent) {
    for (const SitemapEntry& entry : entries) {
        // Without a parent the item goes to the top level of the tree. Either way the constructor
        // hands the item to its owner, which deletes it.
        auto* item = parent ? std::make_unique<QTreeWidgetItem>(parent).release()
                            : std::make_unique<QTreeWidgetItem>(contents_).release();
        item->setText(0, entry.name);
        item->setData(0, kPageRole, entry.local);
        addContents(entry.children, item);
    }
}

// The contents follow the page shown, whichever way it was reached.
void HelpWindow::markContents(const QString& path) {
    // This silences the tree's own signals only; its selection model still reports the change, so
    // the view is repainted.
    const QSignalBlocker quiet(contents_);
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        // Brings the entry to the form of the browser's path: "topics/a.htm#top" becomes
        // "/topics/a.htm". Case is ignored below, and where several entries lead to the same page
        // the first one in the tree is marked.
        QString page = pageOf((*it)->data(0, kPageRole)).section(u'#', 0, 0);
        if (!page.startsWith(u'/')) page.prepend(u'/');
        if (page.compare(path, Qt::CaseInsensitive) == 0) {
            // Selecting through the model leaves the current item where it is, which
            // setCurrentItem would move.
            contents_->selectionModel()->select(contents_->indexFromItem(*it),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            if (contents_->hasFocus()) contents_->setCurrentItem(*it);
            return;
        }
    }
    // No entry leads to this page, as can happen with one found by search, so the mark of the page
    // before must go.
    contents_->clearSelection();
}

QWidget* HelpWindow::buildIndex() {
    indexFilter_ = std::make_unique<QLineEdit>().release();
    indexFilter_->setObjectName(QStringLiteral("indexKeyword"));
    indexFilter_->setPlaceholderText(text(texts_.keywordHint));
    indexFilter_->setAccessibleName(text(texts_.keywordName));
    index_ = std::make_unique<QListWidget>().release();
    index_->setObjectName(QStringLiteral("index"));
    index_->setAccessibleName(withoutMnemonic(text(texts_.index)));
    if (const QString path = archive_.indexPath(); !path.isEmpty())
        if (const std::optional<QByteArray> sitemap = archive_.read(path)) addIndexEntries(*index_, parseSitemap(*sitemap), {});
    // Typing moves to the first keyword that begins so; Enter opens it.
    connect(indexFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The match ignores case. When no keyword fits, the current item stays, and Enter still
        // opens that one.
        const QList<QListWidgetItem*> found = index_->findItems(text, Qt::MatchStartsWith);
        if (!found.isEmpty()) index_->setCurrentItem(found.front());
    });
    connect(indexFilter_, &QLineEdit::returnPressed, this, [this] {
        // Sending the list's own signal makes Enter in the field take the same way as activating
        // the item in the list.
        if (QListWidgetItem* item = index_->currentItem()) emit index_->itemActivated(item);
    });
    connect(index_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showTopic(pageOf(item->data(kPageRole))); });
    connect(index_, &QListWidget::itemClicked, index_, &QListWidget::itemActivated);
    return column(nullptr, {indexFilter_, index_});
}

QWidget* HelpWindow::buildSearch() {
    searchWords_ = std::make_unique<QLineEdit>().release();
    searchWords_->setObjectName(QStringLiteral("searchWords"));
    searchWords_->setPlaceholderText(text(texts_.wordsHint));
    searchWords_->setAccessibleName(text(texts_.wordsName));
    auto* start = std::make_unique<QPushButton>(text(texts_.listTopics)).release();
    searchHits_ = std::make_unique<QListWidget>().release();
    searchHits_->setObjectName(QStringLiteral("searchHits"));
    searchHits_->setAccessibleName(text(texts_.topicsFound));
    connect(searchWords_, &QLineEdit::returnPressed, this, &HelpWindow::runSearch);
    connect(start, &QPushButton::clicked, this, &HelpWindow::runSearch);
    connect(searchHits_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showTopic(pageOf(item->data(kPageRole))); });
    connect(searchHits_, &QListWidget::itemClicked, searchHits_, &QListWidget::itemActivated);
    return column(nullptr, {searchWords_, start, searchHits_});
}

void HelpWindow::runSearch() {
    searchHits_->clear();
    const QList<SearchHit> hits = search_.find(searchWords_->text());
    for (const SearchHit& hit : hits) {
        auto* item = std::make_unique<QListWidgetItem>(hit.title).release();
        item->setData(kPageRole, hit.path);
        searchHits_->addItem(item);
    }
    // Blank input leaves the list empty; only words that were not found get the notice. Having no
    // flags, that line cannot be selected like a topic.
    if (hits.isEmpty() && !searchWords_->text().trimmed().isEmpty()) {
        auto* none = std::make_unique<QListWidgetItem>(text(texts_.noTopic)).release();
        none->setFlags(Qt::NoItemFlags);
        searchHits_->addItem(none);
    }
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panes_->tabBar() && event->type() == QEvent::Shortcut) {
        // The tab bar takes its tab first; the pane's field once it is shown.
        QMetaObject::invokeMethod(this, [this] { focusPane(panes_->currentIndex()); }, Qt::QueuedConnection);
    } else if (watched == contents_ && event->type() == QEvent::FocusIn) {
        // The filter runs before the tree handles the focus itself, so by then the current item is
        // the page shown and the arrow keys start from there.
        const QList<QTreeWidgetItem*> marked = contents_->selectedItems();
        if (!marked.isEmpty()) contents_->setCurrentItem(marked.front());
    } else if (watched == contents_ && event->type() == QEvent::FocusOut) {
        // NoUpdate drops the current item but keeps the selection, which is the mark that the next
        // FocusIn reads.
        contents_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    // Both watched widgets still get their events: the filter adds to their handling and does not
    // replace it.
    return QMainWindow::eventFilter(watched, event);
}

void HelpWindow::focusPane(int pane) {
    // The order must match that of the addTab calls in the constructor, since the tab's index
    // picks the field. An index outside the array, such as -1 for no tab, is ignored.
    QWidget* fields[] = {contents_, indexFilter_, searchWords_};
    if (pane >= 0 && pane < static_cast<int>(std::size(fields))) fields[pane]->setFocus(Qt::ShortcutFocusReason);
}

void HelpWindow::print(QPagedPaintDevice& printer) const { browser_->print(&printer); }

void HelpWindow::askToPrint() {
    // The print module lies beside this one; once open it stays open.
    static const char inThisModule = 0;
    // The search for the module runs on the first call only, and its result is kept even when it
    // is null, so a failed load is not tried again.
    static const AskToPrint ask = [] {
        Dl_info here{};
        // The address of a variable in this module lets dladdr name the file it was loaded from,
        // so the lookup does not depend on the working directory.
        if (!dladdr(&inThisModule, &here) || !here.dli_fname) return AskToPrint{};
        std::string path = here.dli_fname;
        // "/opt/app/libhelp.so" is cut after its last slash to "/opt/app/". Without a slash, rfind
        // gives npos, which plus 1 is 0, and only the bare file name remains.
        path = path.substr(0, path.rfind('/') + 1) + kPrintModuleFileName;
        // RTLD_NOW makes a module with unresolved functions fail here and not in the middle of
        // printing; RTLD_LOCAL keeps its symbols from libraries loaded later.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        return module ? reinterpret_cast<AskToPrint>(dlsym(module, kAskToPrint)) : AskToPrint{};
    }();
    if (ask) ask(browser_);
}

}  // namespace assistant::platform::qt
