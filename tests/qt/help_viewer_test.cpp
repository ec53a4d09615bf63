// The desktop build's help window shows a help file's topics, pictures and
// links from the .chm itself; a help file of the test's own, compiled here.
#include "qt_fixture.h"

#include "platform/qt/help/qt_help_browser.h"
#include "platform/qt/help/qt_help_viewer.h"
#include "platform/qt/help/qt_help_window.h"

#include <QApplication>
#include <QDir>
#include <QAction>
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
              "<param name=\"Local\" value=\"topics/paper.htm#jam\"></OBJECT></UL></BODY></HTML>");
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
        QProcess compiler;
        compiler.setWorkingDirectory(dir.path());
        compiler.start(QStringLiteral(ASSISTANT_CHMCMD), {QStringLiteral("--verbosity"), QStringLiteral("0"),
                                                          QStringLiteral("probe.hhp")});
        ASSERT_TRUE(compiler.waitForFinished(30000));
        ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("probe.chm")))) << compiler.readAll().toStdString();
        chm_ = dir.filePath(QStringLiteral("probe.chm")).toStdString();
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
    static inline std::string chm_;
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
            if (candidate->text() == QString::fromLatin1(text)) return *candidate;
        throw std::runtime_error(std::string("no action ") + text);
    }
};

TEST_F(HelpWindowTest, TheContentsAndTheIndexOfTheFileLeadToTheirPages) {
    HelpWindow& window = open("");
    auto& contents = part<QTreeWidget>(window, "contents");
    ASSERT_EQ(contents.topLevelItemCount(), 1);
    QTreeWidgetItem* welcome = contents.topLevelItem(0);
    EXPECT_EQ(welcome->text(0), QStringLiteral("Welcome"));
    EXPECT_EQ(contents.currentItem(), welcome) << "the contents follow the page shown";
    ASSERT_EQ(welcome->childCount(), 1);
    QTreeWidgetItem* paper = welcome->child(0);
    EXPECT_EQ(paper->text(0), QStringLiteral("Paper & jams"));
    emit contents.itemActivated(paper, 0);
    EXPECT_TRUE(showing(window, "Paper topic"));

    window.showTopic({});
    auto& keyword = part<QLineEdit>(window, "indexKeyword");
    auto& index = part<QListWidget>(window, "index");
    ASSERT_EQ(index.count(), 1);
    EXPECT_EQ(index.item(0)->text(), QStringLiteral("jam"));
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
