// The desktop build's help window shows a help file's topics, pictures and
// links from the .chm itself; a help file of the test's own, compiled here.
#include "qt_fixture.h"

#include "platform/qt/qt_help_viewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTextBrowser>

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
              "[OPTIONS]\r\nCompatibility=1.1 or later\r\nCompiled file=probe.chm\r\nDefault topic=start.htm\r\n"
              "Title=Probe Help \u30D8\u30EB\u30D7\r\nLanguage=0x409 English (United States)\r\n\r\n[FILES]\r\nstart.htm\r\n"
              "topics/paper.htm\r\n");
        write(dir.filePath(QStringLiteral("start.htm")),
              "<html><body><h1>Start page</h1><a href=\"topics/paper.htm#jam\">Paper</a></body></html>");
        QDir().mkpath(dir.filePath(QStringLiteral("topics")));
        write(dir.filePath(QStringLiteral("topics/paper.htm")),
              "<html><body><h1>Paper topic</h1><p><a name=\"jam\">A jam.</a></p>"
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

    static QTextBrowser* shown() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* browser = qobject_cast<QTextBrowser*>(top); browser && browser->isVisible()) return browser;
        return nullptr;
    }

    static inline std::unique_ptr<QTemporaryDir> project_;
    static inline std::string chm_;
    QtHelpViewer viewer_;
};

TEST_F(HelpViewerTest, ATopicOrTheStartPageIsShownFromTheFile) {
    ASSERT_NE(viewer_.display(chm_ + "::/topics/paper.htm"), 0);
    QTextBrowser* browser = shown();
    ASSERT_NE(browser, nullptr);
    // The title in the text of the help project: UTF-8 on Linux, as a Japanese help has it.
    EXPECT_EQ(browser->windowTitle(), QString::fromUtf8("Probe Help \u30D8\u30EB\u30D7"));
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

}  // namespace
}  // namespace assistant::platform::qt::testing
