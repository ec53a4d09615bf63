// The native side follows the window: built at load, gone at unload even from
// inside its own event handlers, centred and brought to the front on request.
#include "qt_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

namespace assistant::platform::qt::testing {
namespace {

using LifecycleTest = QtBackendTest;

TEST_F(LifecycleTest, TheCloseBoxAsksTheWindowToUnload) {
    Window& window = open();
    int unloads = 0;
    window.onUnload([&] { ++unloads; });
    QPointer<QWidget> top = topLevel(window);

    QCloseEvent close;
    QApplication::sendEvent(top, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(window.isLoaded());
    EXPECT_FALSE(top->isVisible());
    settle();
    EXPECT_TRUE(top.isNull());
}

TEST_F(LifecycleTest, AHandlerMayUnloadItsOwnWindow) {
    Window& window = open();
    int clicks = 0;
    window.on(EventKind::Click, "cmdClose", [&](const Event&) {
        ++clicks;
        window.unload();
    });
    QPointer<QWidget> button = widget(window, QStringLiteral("cmdClose"));
    QTest::mouseClick(topLevel(window)->windowHandle(), Qt::LeftButton, {}, QPoint(360, 360));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(window.isLoaded());
    settle();
    EXPECT_TRUE(button.isNull());
}

TEST_F(LifecycleTest, TheWidgetsOfAnUnloadedWindowFeedNothingIntoItsNextLoad) {
    Window& window = open();
    int clicks = 0;
    window.on(EventKind::Click, "cmdClose", [&](const Event&) { ++clicks; });
    QPointer<QWidget> old = widget(window, QStringLiteral("cmdClose"));
    window.unload();
    window.show();
    // The old button waits for the event loop to delete it.
    ASSERT_FALSE(old.isNull());
    static_cast<QAbstractButton*>(old.data())->click();
    EXPECT_EQ(clicks, 0);
    static_cast<QAbstractButton*>(widget(window, QStringLiteral("cmdClose")))->click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(LifecycleTest, AReloadBuildsTheWindowAnew) {
    Window& window = open();
    QPointer<QWidget> first = topLevel(window);
    window.control("lblTitle").setText("changed");
    window.unload();
    window.show();
    settle();
    EXPECT_TRUE(first.isNull());
    QWidget* second = topLevel(window);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(static_cast<QLabel*>(widget(window, QStringLiteral("lblTitle")))->text(), QStringLiteral("Title"));
}

TEST_F(LifecycleTest, TheHiddenPollWindowHasNoWidget) {
    const auto before = QApplication::topLevelWidgets().size();
    WindowDesign poll;
    poll.name = "frmTimer";
    poll.caption = "tarvikmon";
    poll.neverShown = true;
    Window& window = open(poll, false);
    window.show();
    window.setTitle("--------");
    EXPECT_TRUE(window.isLoaded());
    EXPECT_EQ(topLevel(window), nullptr);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
}

TEST_F(LifecycleTest, ShownWindowsAreCentredOnTheScreenAndKeepTheirTitleAndIcon) {
    Window& window = open();
    window.setTitle("Kelvo Lumetta Q40 Series Assistant");
    QWidget* top = topLevel(window);
    EXPECT_EQ(top->windowTitle(), QStringLiteral("Kelvo Lumetta Q40 Series Assistant"));
    // Before the first show the frame is not known: the window is off by half of it.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = top->frameGeometry();
    const int slack = std::max(frame.width() - top->width(), frame.height() - top->height()) / 2 + 1;
    EXPECT_NEAR(frame.center().x(), available.center().x(), slack);
    EXPECT_NEAR(frame.center().y(), available.center().y(), slack);

    window.bringToFront();
    EXPECT_FALSE(top->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window.hide();
    EXPECT_FALSE(top->isVisible());
}

TEST_F(LifecycleTest, TimersTickOnlyWhileOnAndMayBeDestroyedByTheirOwnTick) {
    int ticks = 0;
    std::unique_ptr<Timer> timer;
    timer = platform().createTimer(5, [&] {
        if (++ticks == 3) timer.reset();
    });
    EXPECT_FALSE(timer->enabled());
    QTest::qWait(30);
    EXPECT_EQ(ticks, 0);

    timer->setEnabled(true);
    EXPECT_TRUE(timer->enabled());
    QElapsedTimer waited;
    waited.start();
    while (timer && waited.elapsed() < 5000) platform().doEvents();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(timer, nullptr);
    QTest::qWait(30);
    EXPECT_EQ(ticks, 3);
}

// Counts the paints that reach a widget.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A second round of paints makes the window reach the screen one update later.
TEST_F(LifecycleTest, AWindowIsPaintedInOneRoundAlsoWithALinkThatTakesTheFocus) {
    WindowDesign design = testDesign();
    for (ControlDesign& control : design.controls)
        if (control.name == "lnkHelp") control.tabIndex = 5;
    Window& window = open(design, false);
    PaintCount link;
    widget(window, QStringLiteral("lnkHelp"))->installEventFilter(&link);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(topLevel(window)));
    // Long enough for an update asked for during the first paint to come.
    QTest::qWait(60);
    EXPECT_EQ(link.paints, 1);
}

TEST_F(LifecycleTest, ASwitchedOffTimerStaysQuiet) {
    int ticks = 0;
    const std::unique_ptr<Timer> timer = platform().createTimer(5, [&] { ++ticks; });
    timer->setEnabled(true);
    timer->setEnabled(false);
    QTest::qWait(40);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(timer->enabled());
}

}  // namespace
}  // namespace assistant::platform::qt::testing
