// The desktop build's help window shows a help file's topics, pictures and
// links from the .chm itself; a help file of the test's own, compiled here.
#include "qt_fixture.h"

#include "platform/qt/help/qt_help_browser.h"
#include "platform/qt/help/qt_help_viewer.h"
#include "platform/qt/help/qt_help_window.h"

#include <QApplication>
#include <QDir>
#include <QAction>
#include <QAccessible>
#include <QPushButton>
#include <QTabWidget>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace assistant::platform::qt::testing {
namespace {

class HelpViewerTest : public QtBackendTest {
protected:
    static void SetUpTestSuite() {
        QtBackendTest::SetUpTestSuite();
#ifndef ASSISTANT_CHMCMD
        GTEST_SKIP() << "no help compiler (chmcmd) was found at configure time";
#else
        project_ = std::make_unique<QTemporaryDir>();
        const QDir dir(project_->path());
        write(dir.filePath(QStringLiteral("probe.hhp")),
              "[OPTIONS]\r\nCompatibility=1.1 or later\r\nCompiled file=probe.chm\r\nContents file=probe.hhc\r\n"
              "Index file=probe.hhk\r\nDefault topic=start.htm\r\n"
              "Title=Probe Help \u30D8\u30EB\u30D7\r\nLanguage=0x409 English (United States)\r\n\r\n[FILES]\r\nstart.htm\r\n"
              "topics/paper.htm\r\nreach.htm\r\ninside.png\r\n");
        write(dir.filePath(QStringLiteral("probe.hhc")),
              "<HTML><BODY><UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Welcome\">"
              "<param name=\"Local\" value=\"start.htm\"></OBJECT><UL><LI><OBJECT type=\"text/sitemap\">"
              "<param name=\"Name\" value=\"Paper &amp; jams\"><param name=\"Local\" value=\"topics/paper.htm\">"
              "</OBJECT></UL></UL></BODY></HTML>");
        write(dir.filePath(QStringLiteral("probe.hhk")),
              "<HTML><BODY><UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"jam\">"
              "<param name=\"Local\" value=\"topics/paper.htm#jam\"></OBJECT>"
              "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"buttons\">"
              "<param name=\"Local\" value=\"start.htm\"></OBJECT>"
              "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Cancel button\">"
              "<param name=\"Local\" value=\"start.htm\"></OBJECT></UL></BODY></HTML>");
        write(dir.filePath(QStringLiteral("start.htm")),
              "<html><head><title>Welcome</title></head><body><h1>Start page</h1><a href=\"topics/paper.htm#jam\">Paper</a></body></html>");
        // A page that reaches for a file of the machine: nothing of it may be shown.
        QImage outside(8, 8, QImage::Format_RGB32);
        outside.fill(Qt::red);
        outside.save(dir.filePath(QStringLiteral("outside.png")));
        outsideUrl_ = QUrl::fromLocalFile(dir.filePath(QStringLiteral("outside.png")));
        QImage inside(8, 8, QImage::Format_RGB32);
        inside.fill(Qt::green);
        inside.save(dir.filePath(QStringLiteral("inside.png")));
        // The picture by URL, by absolute path and by a path relative to the working folder.
        const std::string outsidePath = dir.filePath(QStringLiteral("outside.png")).toStdString();
        std::string imgs = "<img src=\"inside.png\"><img src=\"" + std::string(kInlinePicture) + "\">";
        for (const std::string& src : {outsideUrl_.toString().toStdString(), outsidePath,
                                       QDir::current().relativeFilePath(QString::fromStdString(outsidePath)).toStdString()})
            imgs += "<img width=\"8\" height=\"8\" src=\"" + src + "\">";
        write(dir.filePath(QStringLiteral("reach.htm")), ("<html><body><h1>Reach</h1>" + imgs + "</body></html>").c_str());
        QDir().mkpath(dir.filePath(QStringLiteral("topics")));
        write(dir.filePath(QStringLiteral("topics/paper.htm")),
              "<html><head><title>Paper</title></head><body><h1>Paper topic</h1><p><a name=\"jam\">A jam of the paper.</a></p>"
              "<a href=\"../start.htm\">Back</a></body></html>");
        // The same pages as a Japanese help file, compiled for that language, with no title.
        write(dir.filePath(QStringLiteral("probe-ja.hhp")),
              "[OPTIONS]\r\nCompatibility=1.1 or later\r\nCompiled file=probe-ja.chm\r\nContents file=probe.hhc\r\n"
              "Index file=probe.hhk\r\nDefault topic=start.htm\r\nLanguage=0x411 Japanese\r\n\r\n[FILES]\r\n"
              "start.htm\r\ntopics/paper.htm\r\n");
        for (const char* project : {"probe.hhp", "probe-ja.hhp"}) {
            QProcess compiler;
            compiler.setWorkingDirectory(dir.path());
            compiler.start(QStringLiteral(ASSISTANT_CHMCMD),
                           {QStringLiteral("--verbosity"), QStringLiteral("0"), QString::fromLatin1(project)});
            ASSERT_TRUE(compiler.waitForFinished(30000));
            ASSERT_EQ(compiler.exitCode(), 0) << project << compiler.readAll().toStdString();
        }
        ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("probe.chm"))));
        chm_ = dir.filePath(QStringLiteral("probe.chm")).toStdString();
        japaneseChm_ = dir.filePath(QStringLiteral("probe-ja.chm")).toStdString();
#endif
    }

    static void write(const QString& path, const char* text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    static HelpWindow* shownWindow() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<HelpWindow*>(top); window && window->isVisible()) return window;
        return nullptr;
    }
    static QTextBrowser* shown() {
        HelpWindow* window = shownWindow();
        return window ? &window->browser() : nullptr;
    }

    static inline std::unique_ptr<QTemporaryDir> project_;
    static inline QUrl outsideUrl_;
    // A picture inside the page itself, as a data: address.
    static constexpr const char* kInlinePicture =
        "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
    static inline std::string chm_, japaneseChm_;
    QtHelpViewer viewer_;
};

TEST_F(HelpViewerTest, ATopicOrTheStartPageIsShownFromTheFile) {
    ASSERT_NE(viewer_.display(chm_ + "::/topics/paper.htm"), 0);
    QTextBrowser* browser = shown();
    ASSERT_NE(browser, nullptr);
    // The title in the text of the help project: UTF-8 on Linux, as a Japanese help has it.
    EXPECT_EQ(shownWindow()->windowTitle(), QString::fromUtf8("Probe Help \u30D8\u30EB\u30D7"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Paper topic")));

    // The same file reuses its window.
    ASSERT_NE(viewer_.display(chm_), 0);
    EXPECT_EQ(shown(), browser);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Start page")));
}

TEST_F(HelpViewerTest, LinksInsideTheFileAreFollowedRelativeToTheirPage) {
    ASSERT_NE(viewer_.display(chm_ + "::/start.htm"), 0);
    QTextBrowser* browser = shown();
    ASSERT_NE(browser, nullptr);
    emit browser->anchorClicked(QUrl(QStringLiteral("topics/paper.htm#jam")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Paper topic")));
    emit browser->anchorClicked(QUrl(QStringLiteral("../start.htm")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Start page")));
}

TEST_F(HelpViewerTest, AMissingTopicSaysSoAndAFileThatIsNoHelpFileOpensNothing) {
    ASSERT_NE(viewer_.display(chm_ + "::/nowhere.htm"), 0);
    ASSERT_NE(shown(), nullptr);
    EXPECT_TRUE(shown()->toPlainText().contains(QStringLiteral("/nowhere.htm")));
    viewer_.closeAll();
    EXPECT_EQ(shown(), nullptr);

    const QString notHelp = QDir(project_->path()).filePath(QStringLiteral("start.htm"));
    EXPECT_EQ(viewer_.display(notHelp.toStdString() + "::/start.htm"), 0);
    EXPECT_EQ(viewer_.display(QDir(project_->path()).filePath(QStringLiteral("absent.chm")).toStdString()), 0);
    EXPECT_EQ(shown(), nullptr);
}

// The window around the page: contents, index, search, history, print, keys.
class HelpWindowTest : public HelpViewerTest {
protected:
    HelpWindow& open(const std::string& topic) {
        EXPECT_NE(viewer_.display(chm_ + topic), 0);
        HelpWindow* window = shownWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static bool showing(HelpWindow& window, const char* heading) {
        return window.browser().toPlainText().contains(QString::fromLatin1(heading));
    }
    template <typename W>
    static W& part(HelpWindow& window, const char* name) {
        W* found = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    static QAction& action(HelpWindow& window, const char* text) {
        for (QAction* candidate : window.findChildren<QAction*>())
            if (candidate->text() == QString::fromUtf8(text)) return *candidate;
        throw std::runtime_error(std::string("no action ") + text);
    }
};

TEST_F(HelpWindowTest, TheContentsAndTheIndexOfTheFileLeadToTheirPages) {
    HelpWindow& window = open("");
    auto& contents = part<QTreeWidget>(window, "contents");
    ASSERT_EQ(contents.topLevelItemCount(), 1);
    QTreeWidgetItem* welcome = contents.topLevelItem(0);
    EXPECT_EQ(welcome->text(0), QStringLiteral("Welcome"));
    EXPECT_EQ(contents.selectedItems(), QList<QTreeWidgetItem*>{welcome}) << "the contents follow the page shown";
    ASSERT_EQ(welcome->childCount(), 1);
    QTreeWidgetItem* paper = welcome->child(0);
    EXPECT_EQ(paper->text(0), QStringLiteral("Paper & jams"));
    emit contents.itemActivated(paper, 0);
    EXPECT_TRUE(showing(window, "Paper topic"));

    window.showTopic({});
    auto& keyword = part<QLineEdit>(window, "indexKeyword");
    auto& index = part<QListWidget>(window, "index");
    // In the index file's own order, which a sort by character codes would change.
    QStringList keywords;
    for (int row = 0; row < index.count(); ++row) keywords.append(index.item(row)->text());
    EXPECT_EQ(keywords.join(u'|').toStdString(), "jam|buttons|Cancel button");
    QTest::keyClicks(&keyword, QStringLiteral("can"));
    EXPECT_EQ(index.currentRow(), 2);
    keyword.clear();
    QTest::keyClicks(&keyword, QStringLiteral("ja"));
    EXPECT_EQ(index.currentRow(), 0);
    QTest::keyClick(&keyword, Qt::Key_Return);
    EXPECT_TRUE(showing(window, "Paper topic"));
}

TEST_F(HelpWindowTest, SearchListsThePagesThatHoldEveryWord) {
    HelpWindow& window = open("");
    auto& words = part<QLineEdit>(window, "searchWords");
    auto& hits = part<QListWidget>(window, "searchHits");
    const auto search = [&](const char* text) {
        words.setText(QString::fromLatin1(text));
        QTest::keyClick(&words, Qt::Key_Return);
        QStringList found;
        for (int row = 0; row < hits.count(); ++row) found.append(hits.item(row)->text());
        return found.join(u'|').toStdString();
    };
    EXPECT_EQ(search("PAPER jam"), "Paper");
    EXPECT_EQ(search("page"), "Welcome");
    EXPECT_EQ(search("jam start"), "No topic holds these words.");
    EXPECT_EQ(search("   "), "");
    search("jam");
    ASSERT_EQ(hits.count(), 1);
    emit hits.itemActivated(hits.item(0));
    EXPECT_TRUE(showing(window, "Paper topic"));
}

TEST_F(HelpWindowTest, BackForwardAndHomeWalkThePagesSeen) {
    HelpWindow& window = open("::/start.htm");
    QAction& back = action(window, "&Back");
    QAction& forward = action(window, "&Forward");
    EXPECT_FALSE(back.isEnabled());
    window.showTopic(QStringLiteral("/topics/paper.htm"));
    ASSERT_TRUE(back.isEnabled());
    back.trigger();
    EXPECT_TRUE(showing(window, "Start page"));
    ASSERT_TRUE(forward.isEnabled());
    forward.trigger();
    EXPECT_TRUE(showing(window, "Paper topic"));
    action(window, "&Home").trigger();
    EXPECT_TRUE(showing(window, "Start page"));
}

TEST_F(HelpWindowTest, PrintPutsThePageOnThePrinter) {
    HelpWindow& window = open("::/topics/paper.htm");
    EXPECT_EQ(action(window, "&Print").shortcut(), QKeySequence(QKeySequence::Print));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("page.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    window.print(printer);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(4) == "%PDF");
}

TEST_F(HelpWindowTest, EscapeOrCtrlWClosesIt) {
    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL, Qt::Key_W)}) {
        HelpWindow& window = open("");
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window.browser(), keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(window.isVisible()) << QKeySequence(keys).toString().toStdString();
    }
}

// The window's own texts speak the language that the help file was compiled for; English is
// the language of every file without a row of its own.
TEST_F(HelpWindowTest, ItsOwnTextsAreInTheLanguageOfTheHelpFile) {
    ASSERT_NE(viewer_.display(japaneseChm_), 0);
    HelpWindow* window = shownWindow();
    ASSERT_NE(window, nullptr);
    auto* panes = window->findChild<QTabWidget*>();
    ASSERT_NE(panes, nullptr);
    EXPECT_EQ(panes->tabText(0), QStringLiteral("\u76EE\u6B21(&C)"));
    EXPECT_EQ(panes->tabText(1), QStringLiteral("\u7D22\u5F15(&I)"));
    EXPECT_EQ(panes->tabText(2), QStringLiteral("\u691C\u7D22(&S)"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("\u30D8\u30EB\u30D7"));
    for (const char* text : {"\u623B\u308B(&B)", "\u9032\u3080(&F)", "\u30DB\u30FC\u30E0(&H)", "\u5370\u5237(&P)"})
        EXPECT_NO_THROW(action(*window, text)) << text;
    EXPECT_EQ(part<QLineEdit>(*window, "indexKeyword").placeholderText(),
              QStringLiteral("\u30AD\u30FC\u30EF\u30FC\u30C9\u3092\u5165\u529B"));
    auto& words = part<QLineEdit>(*window, "searchWords");
    EXPECT_EQ(words.placeholderText(), QStringLiteral("\u691C\u7D22\u3059\u308B\u8A9E\u53E5"));
    words.setText(QStringLiteral("nothing-here"));
    QTest::keyClick(&words, Qt::Key_Return);
    auto& hits = part<QListWidget>(*window, "searchHits");
    ASSERT_EQ(hits.count(), 1);
    EXPECT_EQ(hits.item(0)->text(),
              QStringLiteral("\u3053\u308C\u3089\u306E\u8A9E\u53E5\u3092\u542B\u3080\u30C8\u30D4\u30C3\u30AF"
                             "\u306F\u3042\u308A\u307E\u305B\u3093\u3002"));
    EXPECT_NE(window->findChild<QPushButton*>()->text().indexOf(QStringLiteral("(&T)")), -1);
    ASSERT_NE(viewer_.display(japaneseChm_ + "::/nowhere.htm"), 0);
    EXPECT_TRUE(window->browser().toPlainText().startsWith(QStringLiteral("\u30C8\u30D4\u30C3\u30AF /nowhere.htm")))
        << window->browser().toPlainText().toStdString();
}

// The page is a document whose links are links inside it, each named by its text and opened
// when a screen reader presses it.
TEST_F(HelpWindowTest, ThePagesLinksAreLinksThatAScreenReaderPresses) {
    HelpWindow& window = open("::/start.htm");
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(&window.browser());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->role(), QAccessible::Document);
    EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("Welcome"));
    ASSERT_NE(page->textInterface(), nullptr);
    EXPECT_TRUE(page->textInterface()->text(0, page->textInterface()->characterCount()).contains(QStringLiteral("Start page")));
    ASSERT_EQ(page->childCount(), 1);
    QAccessibleInterface* link = page->child(0);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("Paper"));
    EXPECT_TRUE(link->state().linked);
    ASSERT_NE(link->actionInterface(), nullptr);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(showing(window, "Paper topic"));
    // The new page has its own link, back to the start.
    ASSERT_EQ(page->childCount(), 1);
    EXPECT_EQ(page->child(0)->text(QAccessible::Name), QStringLiteral("Back"));
}

// Alt and a tab's letter put the cursor in that tab's field.
TEST_F(HelpWindowTest, AltIAndAltSPutTheCursorInTheirFields) {
    HelpWindow& window = open("");
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.browser().setFocus();
    const struct {
        Qt::Key key;
        const char* field;
    } cases[] = {{Qt::Key_I, "indexKeyword"}, {Qt::Key_S, "searchWords"}, {Qt::Key_C, "contents"}, {Qt::Key_I, "indexKeyword"}};
    for (const auto& c : cases) {
        window.browser().setFocus();
        QTest::keyClick(&window.browser(), c.key, Qt::AltModifier);
        QCoreApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr) << c.field;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.field);
    }
}

// Closed and opened again from a pop-up, the window holds nothing of before.
TEST_F(HelpWindowTest, OpenedAgainAfterItWasClosedItStartsFresh) {
    HelpWindow& first = open("");
    part<QLineEdit>(first, "searchWords").setText(QStringLiteral("jam"));
    QTest::keyClick(&part<QLineEdit>(first, "searchWords"), Qt::Key_Return);
    part<QLineEdit>(first, "indexKeyword").setText(QStringLiteral("ja"));
    first.close();
    HelpWindow& again = open("::/topics/paper.htm");
    EXPECT_TRUE(part<QLineEdit>(again, "searchWords").text().isEmpty());
    EXPECT_EQ(part<QListWidget>(again, "searchHits").count(), 0);
    EXPECT_TRUE(part<QLineEdit>(again, "indexKeyword").text().isEmpty());
    EXPECT_TRUE(showing(again, "Paper topic"));
}

// A screen reader hears of one focused object at a time: the page marked in the contents is
// selected there, not focused, while the focus is elsewhere.
TEST_F(HelpWindowTest, OnlyTheObjectWithTheFocusSaysItIsFocused) {
    HelpWindow& window = open("::/topics/paper.htm");
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto focused = [&] {
        QStringList found;
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            if (!node) return;
            if (node->state().focused) found.append(QString::number(node->role()) + u':' + node->text(QAccessible::Name));
            for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
        };
        walk(QAccessible::queryAccessibleInterface(&window));
        return found.join(u'|').toStdString();
    };
    for (QWidget* target : {static_cast<QWidget*>(&window.browser()), static_cast<QWidget*>(&part<QLineEdit>(window, "searchWords"))}) {
        target->setFocus();
        QCoreApplication::processEvents();
        const std::string all = focused();
        EXPECT_EQ(std::count(all.begin(), all.end(), '|'), 0) << all;
        EXPECT_FALSE(all.empty());
    }
    auto& contents = part<QTreeWidget>(window, "contents");
    contents.setFocus();
    QCoreApplication::processEvents();
    ASSERT_NE(contents.currentItem(), nullptr) << "the tree takes the marked page as its current item";
    EXPECT_EQ(contents.currentItem()->text(0), QStringLiteral("Paper & jams"));
}

// Records the links that would go to the desktop instead of opening them.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(const QStringList& schemes) : schemes_(schemes) {
        for (const QString& scheme : schemes_) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override {
        for (const QString& scheme : schemes_) QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }

private:
    QStringList schemes_;
};

TEST_F(HelpViewerTest, OnlyTheFileIsShownAndOnlyAClickedWebLinkLeavesIt) {
    UrlRecorder desktop({QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"),
                         QStringLiteral("mailto"), QStringLiteral("ftp")});
    ASSERT_NE(viewer_.display(chm_ + "::/reach.htm"), 0);
    QTextBrowser* browser = shown();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Reach")));
    EXPECT_TRUE(browser->document()->resource(QTextDocument::ImageResource, outsideUrl_).toByteArray().isEmpty())
        << "a picture was loaded from outside the help file";
    const QVariant inlinePicture =
        browser->document()->resource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(kInlinePicture)));
    EXPECT_TRUE(!inlinePicture.toByteArray().isEmpty() || !inlinePicture.value<QImage>().isNull())
        << "the page's own inline picture";
    const QImage page = browser->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0, green = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            red += page.pixel(x, y) == qRgb(255, 0, 0);
            green += page.pixel(x, y) == qRgb(0, 255, 0);
        }
    EXPECT_EQ(red, 0) << "the picture from outside the help file is drawn";
    EXPECT_GT(green, 0) << "the picture inside the help file is not drawn";
    EXPECT_EQ(desktop.opened.size(), 0);

    for (const char* link : {"file:///etc/passwd", "/etc/passwd", "ftp://example.org/x"}) {
        emit browser->anchorClicked(QUrl(QString::fromLatin1(link)));
        EXPECT_EQ(desktop.opened.size(), 0) << link;
    }

    const QUrl web(QStringLiteral("https://example.org/printer"));
    emit browser->anchorClicked(web);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.front().toString().toStdString(), web.toString().toStdString());
}

}  // namespace
}  // namespace assistant::platform::qt::testing

#include "help_viewer_test.moc"
