// A user's pointer input becomes the system's events: on the control under the
// pointer, in twips, with check box and list state updated before their Click.
#include "qt_fixture.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTest>

namespace assistant::platform::qt::testing {
namespace {

// Drives an open window with simulated mouse and keyboard input and checks what its logic is told.
// Mouse input goes to the native window, not to a chosen widget, so Qt itself has to find the
// control at that point. Each test first records events or registers a handler, then sends input,
// then compares the source, order or coordinates of what arrived. Handlers that read a control's
// state while the event runs show that the state was updated first.
class InputTest : public QtBackendTest {
protected:
    void SetUp() override {
        window_ = &open();
        // A widget has a window handle only once its native window exists, so this must follow
        // open(). If the assertion below fails, GoogleTest skips the test body, which is why the
        // tests use handle_ unchecked.
        handle_ = topLevel(*window_)->windowHandle();
        ASSERT_NE(handle_, nullptr);
    }
    // Positions in the window's client area, in logical pixels.
    void click(QPoint at) { QTest::mouseClick(handle_, Qt::LeftButton, {}, at); }
    void move(QPoint at) { QTest::mouseMove(handle_, at); }

    Window* window_ = nullptr;
    QWindow* handle_ = nullptr;
};

TEST_F(InputTest, ClicksReachTheControlUnderThePointer) {
    std::vector<Event>& events = record(*window_, {EventKind::Click},
                                        {{"cmdClose", -1}, {"lnkHelp", -1}, {"Picture1", -1}, {"lblTitle", -1}, {"", -1}});
    const struct {
        QPoint at;
        const char* control;
    } cases[] = {
        {{360, 360}, "cmdClose"}, {{440, 60}, "lnkHelp"}, {{120, 110}, "Picture1"},
        {{15, 15}, "lblTitle"},   {{480, 250}, ""},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that a count of one also rules out a second event from another
        // recorded control.
        events.clear();
        click(c.at);
        ASSERT_EQ(events.size(), 1u) << c.control;
        EXPECT_EQ(events[0].control, c.control);
        EXPECT_EQ(events[0].kind, EventKind::Click);
    }
}

TEST_F(InputTest, ThePointerOverThePictureIsReportedInTwipsAlsoThroughItsFrames) {
    std::vector<Event>& events = record(*window_, {EventKind::MouseMove, EventKind::Click}, {{"Picture1", -1}});
    window_->control("Shape1", 0).setVisible(true);
    window_->control("Shape1", 1).setVisible(true);

    move({105, 103});  // picture pixel (5, 3), outside the frames
    move({112, 112});  // on both frames' outline
    move({120, 115});  // inside the frames
    ASSERT_EQ(events.size(), 3u);
    // Measured from the picture's own corner at pixel (100, 100), with 12 twips to a pixel: the
    // pointer at (105, 103) is 5 and 3 pixels in, which gives 60 and 36.
    const QPointF expected[] = {{60, 36}, {144, 144}, {240, 180}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].kind, EventKind::MouseMove);
        EXPECT_FLOAT_EQ(events[i].x, static_cast<float>(expected[i].x()));
        EXPECT_FLOAT_EQ(events[i].y, static_cast<float>(expected[i].y()));
    }
    events.clear();
    click({111, 111});
    // Moves are recorded too and may come before the click, so only the last event is checked, not
    // the count.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, EventKind::Click);
    EXPECT_EQ(events.back().control, "Picture1");
}

TEST_F(InputTest, MovementOverAControlNeverReachesTheBackground) {
    std::vector<Event>& background = record(*window_, {EventKind::MouseMove}, {{"", -1}});
    for (const QPoint over : {QPoint(15, 15), QPoint(100, 70), QPoint(440, 60), QPoint(360, 360), QPoint(120, 110),
                              QPoint(100, 250), QPoint(310, 210)})
        move(over);
    EXPECT_TRUE(background.empty());

    // An empty list would also pass if nothing were ever recorded, so one move beside the controls
    // must arrive, in twips from the window's client corner.
    move({480, 250});
    ASSERT_EQ(background.size(), 1u);
    EXPECT_FLOAT_EQ(background[0].x, 480 * 12);
    EXPECT_FLOAT_EQ(background[0].y, 250 * 12);
}

TEST_F(InputTest, ADoubleClickOnTheBackgroundIsOneClickThenADoubleClick) {
    std::vector<Event>& events = record(*window_, {EventKind::Click, EventKind::DblClick}, {{"", -1}});
    // Holds two presses; the second must arrive as DblClick alone, without a Click of its own.
    QTest::mouseDClick(handle_, Qt::LeftButton, {}, QPoint(480, 250));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, EventKind::Click);
    EXPECT_EQ(events[1].kind, EventKind::DblClick);
    EXPECT_EQ(events[1].control, "");
}

TEST_F(InputTest, TheCheckBoxStateIsTheControlsBeforeItsClick) {
    std::vector<int> seen;
    // The state is read inside the handler: two clicks on an unticked box give 1, 0, while a state
    // updated after the event would give 0, 1.
    window_->on(EventKind::Click, "chkDontShow",
                [&](const Event&) { seen.push_back(window_->control("chkDontShow").checked()); });
    click({310, 210});
    click({310, 210});
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));

    // A state set by the logic is shown, and is no click of the user's.
    window_->control("chkDontShow").setChecked(1);
    EXPECT_TRUE(static_cast<QAbstractButton*>(widget(*window_, QStringLiteral("chkDontShow")))->isChecked());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(InputTest, AListChoiceIsSelectedBeforeItsClick) {
    Control& list = window_->control("lstErrors");
    for (const char* item : {"Out of paper | E01", "Paper jam | E02", "Ink low | E03"}) list.addItem(item);
    std::vector<std::string> seen;
    window_->on(EventKind::Click, "lstErrors", [&](const Event&) { seen.push_back(list.selectedText()); });

    auto* view = static_cast<QListWidget*>(widget(*window_, QStringLiteral("lstErrors")));
    ASSERT_EQ(view->count(), 3);
    const QRect second = view->visualItemRect(view->item(1));
    // The item's rectangle is in viewport coordinates, but click() takes window coordinates.
    click(view->viewport()->mapTo(topLevel(*window_), second.center()));
    EXPECT_EQ(seen, (std::vector<std::string>{"Paper jam | E02"}));
    EXPECT_EQ(list.selectedIndex(), 1);

    // The arrow key moves the choice from row 1 to row 2, which must raise Click just as the mouse
    // does.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(seen.back(), "Ink low | E03");
}

}  // namespace
}  // namespace assistant::platform::qt::testing
