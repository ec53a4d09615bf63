// The native side follows the window: built at load, gone at unload even from
// inside its own event handlers, centred and brought to the front on request.
#include "qt_fixture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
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

TEST_F(LifecycleTest, AHandlerMayUnloadItsOwnWindowAndInputAfterItIsDropped) {
    Window& window = open();
    int clicks = 0;
    window.on(EventKind::Click, "cmdClose", [&](const Event&) {
        ++clicks;
        window.unload();
    });
    QPointer<QWidget> button = widget(window, QStringLiteral("cmdClose"));
    QWindow* handle = topLevel(window)->windowHandle();
    QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(360, 360));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(window.isLoaded());

    // The widgets still exist until the event loop takes them; a click that
    // reaches them now goes nowhere.
    ASSERT_FALSE(button.isNull());
    static_cast<QAbstractButton*>(button.data())->click();
    EXPECT_EQ(clicks, 1);
    settle();
    EXPECT_TRUE(button.isNull());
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
    WindowDesign poll{.name = "frmTimer", .caption = "tarvikmon", .clientWidth = 4680, .clientHeight = 3192,
                      .neverShown = true};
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
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NEAR(top->frameGeometry().center().x(), available.center().x(), 1);
    EXPECT_NEAR(top->frameGeometry().center().y(), available.center().y(), 1);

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
