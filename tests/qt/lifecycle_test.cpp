// The native side follows the window: built at the first load, hidden at unload
// even from inside its own event handlers and refilled at the next load,
// centred and brought to the front on request.
#include "qt_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QThread>

namespace assistant::platform::qt::testing {
namespace {

using LifecycleTest = QtBackendTest;

TEST_F(LifecycleTest, TheCloseBoxAsksTheWindowToUnload) {
    Window& window = open();
    int unloads = 0;
    window.onUnload([&] { ++unloads; });
    QWidget* top = topLevel(window);

    QCloseEvent close;
    QApplication::sendEvent(top, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(window.isLoaded());
    EXPECT_FALSE(top->isVisible());
}

TEST_F(LifecycleTest, AHandlerMayUnloadItsOwnWindow) {
    Window& window = open();
    int clicks = 0;
    window.on(EventKind::Click, "cmdClose", [&](const Event&) {
        ++clicks;
        window.unload();
    });
    QTest::mouseClick(topLevel(window)->windowHandle(), Qt::LeftButton, {}, QPoint(360, 360));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(window.isLoaded());
    settle();
    EXPECT_FALSE(topLevel(window)->isVisible());
}

TEST_F(LifecycleTest, TheWidgetsOfAnUnloadedWindowFeedNothingIntoIt) {
    Window& window = open();
    int clicks = 0;
    window.on(EventKind::Click, "cmdClose", [&](const Event&) { ++clicks; });
    auto* button = static_cast<QAbstractButton*>(widget(window, QStringLiteral("cmdClose")));
    window.unload();
    button->click();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(button, &escape);
    EXPECT_EQ(clicks, 0);
    window.show();
    button->click();
    EXPECT_EQ(clicks, 1);
}

// The widgets are made once; each load shows them as designed again.
TEST_F(LifecycleTest, AReloadRefillsTheSameWidgetsAsDesigned) {
    Window& window = open();
    QPointer<QWidget> first = topLevel(window);
    QPointer<QWidget> title = widget(window, QStringLiteral("lblTitle"));
    window.control("lblTitle").setText("changed");
    window.control("lblTitle").setAutoSize(true);
    window.control("cmdClose").setVisible(false);
    window.control("lstErrors").addItem("E1");
    window.control("chkDontShow").setChecked(1);
    topLevel(window)->showMinimized();
    window.unload();
    settle();
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->isVisible());

    window.show();
    settle();
    EXPECT_EQ(topLevel(window), first.data());
    EXPECT_EQ(widget(window, QStringLiteral("lblTitle")), title.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isMinimized());
    const auto* label = static_cast<QLabel*>(title.data());
    EXPECT_EQ(label->text(), QStringLiteral("Title"));
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->width(), 400);
    EXPECT_TRUE(widget(window, QStringLiteral("cmdClose"))->isVisible());
    EXPECT_EQ(static_cast<QListWidget*>(widget(window, QStringLiteral("lstErrors")))->count(), 0);
    EXPECT_FALSE(static_cast<QCheckBox*>(widget(window, QStringLiteral("chkDontShow")))->isChecked());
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

// A tick that switches its timer off and on again (an idle poll) keeps it ticking;
// one that only switches it off stops it.
TEST_F(LifecycleTest, ATimerSwitchedOffByItsOwnTickStopsUnlessSwitchedOnAgain) {
    for (const bool onAgain : {true, false}) {
        SCOPED_TRACE(onAgain ? "off and on again" : "off");
        int ticks = 0;
        std::unique_ptr<Timer> timer;
        timer = platform().createTimer(5, [&] {
            ++ticks;
            timer->setEnabled(false);
            if (onAgain) timer->setEnabled(true);
        });
        timer->setEnabled(true);
        QElapsedTimer waited;
        waited.start();
        while (ticks < (onAgain ? 3 : 1) && waited.elapsed() < 2000) platform().doEvents();
        QTest::qWait(30);
        EXPECT_EQ(timer->enabled(), onAgain);
        if (onAgain) EXPECT_GE(ticks, 3);
        else EXPECT_EQ(ticks, 1);
    }
}

// Ticks come only while events are processed, so none can come during the sleep.
TEST_F(LifecycleTest, SwitchingATimerOnAgainStartsAFreshPeriod) {
    constexpr qint64 kPeriodMs = 100;
    QElapsedTimer sinceOnAgain;
    qint64 tickedAfterMs = -1;
    const std::unique_ptr<Timer> timer = platform().createTimer(kPeriodMs, [&] {
        if (tickedAfterMs < 0) tickedAfterMs = sinceOnAgain.elapsed();
    });
    timer->setEnabled(true);
    QThread::msleep(kPeriodMs / 2);
    timer->setEnabled(true);
    sinceOnAgain.start();
    while (tickedAfterMs < 0 && sinceOnAgain.elapsed() < 5000) platform().doEvents();
    // Within a coarse timer's slack of the period, not half of it.
    EXPECT_GE(tickedAfterMs, kPeriodMs * 9 / 10);
}

}  // namespace
}  // namespace assistant::platform::qt::testing
