#include "platform/qt/help/qt_help_window.h"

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
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <dlfcn.h>

#include <string>

namespace assistant::platform::qt {
namespace {

constexpr int kPageRole = Qt::UserRole;
constexpr int kPaneMargin = 6;

// A list item or tree item that leads to a page carries that page.
QString pageOf(const QVariant& data) { return data.toString(); }

QWidget* column(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* holder = std::make_unique<QWidget>(parent).release();
    auto* layout = std::make_unique<QVBoxLayout>(holder).release();
    layout->setContentsMargins(kPaneMargin, kPaneMargin, kPaneMargin, kPaneMargin);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    return holder;
}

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

HelpWindow::HelpWindow(ChmArchive archive) : archive_(std::move(archive)), search_(archive_) {
    const QString title = archive_.title();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
    browser_ = std::make_unique<HelpBrowser>(archive_, this).release();

    auto* panes = std::make_unique<QTabWidget>(this).release();
    panes->setAccessibleName(QStringLiteral("Help navigation"));
    panes->addTab(buildContents(), QStringLiteral("&Contents"));
    panes->addTab(buildIndex(), QStringLiteral("&Index"));
    panes->addTab(buildSearch(), QStringLiteral("&Search"));

    auto* split = std::make_unique<QSplitter>(this).release();
    split->addWidget(panes);
    split->addWidget(browser_);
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
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::showTopic(const QString& topic) { browser_->showTopic(topic); }

void HelpWindow::buildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto add = [&](QStyle::StandardPixmap icon, const QString& text, const QKeySequence& keys) {
        QAction* action = bar->addAction(style()->standardIcon(icon), text);
        action->setShortcut(keys);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(QString(text).remove(u'&'), keys.toString(QKeySequence::NativeText)));
        return action;
    };
    QAction* back = add(QStyle::SP_ArrowBack, QStringLiteral("&Back"), QKeySequence(Qt::ALT | Qt::Key_Left));
    QAction* forward = add(QStyle::SP_ArrowForward, QStringLiteral("&Forward"), QKeySequence(Qt::ALT | Qt::Key_Right));
    QAction* home = add(QStyle::SP_DirHomeIcon, QStringLiteral("&Home"), QKeySequence(Qt::ALT | Qt::Key_Home));
    QAction* print = add(QStyle::SP_FileIcon, QStringLiteral("&Print"), QKeySequence::Print);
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
    contents_->setAccessibleName(QStringLiteral("Contents"));
    if (const QString path = archive_.contentsPath(); !path.isEmpty())
        if (const std::optional<QByteArray> sitemap = archive_.read(path)) addContents(parseSitemap(*sitemap), nullptr);
    contents_->expandAll();
    connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (const QString page = pageOf(item->data(0, kPageRole)); !page.isEmpty()) showTopic(page);
    });
    connect(contents_, &QTreeWidget::itemClicked, contents_, &QTreeWidget::itemActivated);
    return column(nullptr, {contents_});
}

void HelpWindow::addContents(const QList<SitemapEntry>& entries, QTreeWidgetItem* parent) {
    for (const SitemapEntry& entry : entries) {
        auto* item = parent ? std::make_unique<QTreeWidgetItem>(parent).release()
                            : std::make_unique<QTreeWidgetItem>(contents_).release();
        item->setText(0, entry.name);
        item->setData(0, kPageRole, entry.local);
        addContents(entry.children, item);
    }
}

// The contents follow the page shown, whichever way it was reached.
void HelpWindow::markContents(const QString& path) {
    const QSignalBlocker quiet(contents_);
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        QString page = pageOf((*it)->data(0, kPageRole)).section(u'#', 0, 0);
        if (!page.startsWith(u'/')) page.prepend(u'/');
        if (page.compare(path, Qt::CaseInsensitive) == 0) {
            contents_->setCurrentItem(*it);
                    return;
        }
    }
    contents_->clearSelection();
}

QWidget* HelpWindow::buildIndex() {
    indexFilter_ = std::make_unique<QLineEdit>().release();
    indexFilter_->setObjectName(QStringLiteral("indexKeyword"));
    indexFilter_->setPlaceholderText(QStringLiteral("Type a keyword"));
    indexFilter_->setAccessibleName(QStringLiteral("Index keyword"));
    index_ = std::make_unique<QListWidget>().release();
    index_->setObjectName(QStringLiteral("index"));
    index_->setAccessibleName(QStringLiteral("Index"));
    if (const QString path = archive_.indexPath(); !path.isEmpty())
        if (const std::optional<QByteArray> sitemap = archive_.read(path)) addIndexEntries(*index_, parseSitemap(*sitemap), {});
    index_->sortItems();
    // Typing moves to the first keyword that begins so; Enter opens it.
    connect(indexFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QList<QListWidgetItem*> found = index_->findItems(text, Qt::MatchStartsWith);
        if (!found.isEmpty()) index_->setCurrentItem(found.front());
    });
    connect(indexFilter_, &QLineEdit::returnPressed, this, [this] {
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
    searchWords_->setPlaceholderText(QStringLiteral("Words to find"));
    searchWords_->setAccessibleName(QStringLiteral("Search words"));
    auto* start = std::make_unique<QPushButton>(QStringLiteral("List &topics")).release();
    searchHits_ = std::make_unique<QListWidget>().release();
    searchHits_->setObjectName(QStringLiteral("searchHits"));
    searchHits_->setAccessibleName(QStringLiteral("Topics found"));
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
    if (hits.isEmpty() && !searchWords_->text().trimmed().isEmpty()) {
        auto* none = std::make_unique<QListWidgetItem>(QStringLiteral("No topic holds these words.")).release();
        none->setFlags(Qt::NoItemFlags);
        searchHits_->addItem(none);
    }
}

void HelpWindow::print(QPagedPaintDevice& printer) const { browser_->print(&printer); }

void HelpWindow::askToPrint() {
    // The print module lies beside this one; once open it stays open.
    static const char inThisModule = 0;
    static const AskToPrint ask = [] {
        Dl_info here{};
        if (!dladdr(&inThisModule, &here) || !here.dli_fname) return AskToPrint{};
        std::string path = here.dli_fname;
        path = path.substr(0, path.rfind('/') + 1) + kPrintModuleFileName;
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        return module ? reinterpret_cast<AskToPrint>(dlsym(module, kAskToPrint)) : AskToPrint{};
    }();
    if (ask) ask(browser_);
}

}  // namespace assistant::platform::qt
