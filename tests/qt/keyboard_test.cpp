// Keys and screen readers on Qt: F1 and Escape reach the window's logic from
// any control, a link opens by Enter or Space, focus shows, and Qt's
// accessibility interface reads the names and descriptions the controls carry.
#include "qt_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

namespace assistant::platform::qt::testing {
namespace {

// Sends keys to focused widgets and queries Qt's accessibility interfaces, then checks the events,
// focus, pixels and texts that result. Every test starts from an active window built from an
// adjusted copy of the common test design, because the link's place in the tab order, the help and
// Escape keys and the accessible texts are set there. Keys go straight to a widget, so a test
// first moves the focus to the control it means to type into. Accessibility actions must end in
// the same window callbacks as real input.
class KeyboardTest : public QtBackendTest {
protected:
    static WindowDesign keyedDesign() {
        WindowDesign design = testDesign();
        design.helpControl = "lnkHelp";
        design.escapeCloses = true;
        // Taken by reference, since the changes have to land in the design that is returned.
        for (ControlDesign& control : design.controls) {
            // The tab index puts the link into the Tab order, after the list; the focus tests
            // depend on it.
            if (control.name == "lnkHelp") control.tabIndex = 5;
            if (control.name == "chkDontShow") control.labelledBy = "lblTitle";
            if (control.name == "Picture1") {
                control.accessibleName = "Panel";
                control.description = "A panel";
            }
        }
        return design;
    }
    void SetUp() override {
        window_ = &open(keyedDesign());
        QWidget* top = topLevel(*window_);
        // A widget reports hasFocus() only while its window is active, so the tests wait for
        // activation before they move the focus.
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    }
    // Gives the focus as the Tab key would and returns the widget, so that the call can stand
    // directly inside keyClick().
    QWidget* focusOn(const char* name) {
        QWidget* target = widget(*window_, QString::fromLatin1(name));
        target->setFocus(Qt::TabFocusReason);
        return target;
    }
    static QString accessible(QWidget* widget, QAccessible::Text text) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        // A widget without an interface yields a text that matches no expected name, so the check
        // fails with a readable message instead of a null access.
        return face ? face->text(text) : QStringLiteral("<none>");
    }

    Window* window_ = nullptr;
};

TEST_F(KeyboardTest, F1RunsTheHelpLinkFromAnyControlAndALinkOpensByEnterOrSpace) {
    std::vector<Event>& clicks = record(*window_, {EventKind::Click}, {{"lnkHelp", -1}});
    for (const char* focused : {"txtMessage", "lstErrors", "cmdClose"}) {
        QTest::keyClick(focusOn(focused), Qt::Key_F1);
        EXPECT_EQ(clicks.size(), 1u) << focused;
        // Emptied after each control, so every F1 press has to produce exactly one click by
        // itself.
        clicks.clear();
    }
    QWidget* link = focusOn("lnkHelp");
    ASSERT_TRUE(link->hasFocus()) << "a link takes the focus";
    // Qt tells the main Return key from the keypad's Enter, so both are tried.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(link, key);
    EXPECT_EQ(clicks.size(), 3u);
    // An ordinary letter must not open the link, so the count stays at 3.
    QTest::keyClick(link, Qt::Key_A);
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(KeyboardTest, TabShiftTabAndCtrlTabMoveTheFocusWhereTheCoreSays) {
    QWidget* picture = focusOn("Picture1");
    // The steps form one walk: each starts where the last one ended. The sixth closes the ring at
    // Picture1, and the last goes backwards across the same seam to lnkHelp. Qt reports Shift+Tab
    // as Key_Backtab, and the way out of the text box is Ctrl+Tab.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* next;
    } steps[] = {{Qt::Key_Tab, Qt::NoModifier, "txtMessage"},    {Qt::Key_Tab, Qt::ControlModifier, "chkDontShow"},
                 {Qt::Key_Tab, Qt::NoModifier, "cmdClose"},      {Qt::Key_Tab, Qt::NoModifier, "lstErrors"},
                 {Qt::Key_Tab, Qt::NoModifier, "lnkHelp"},       {Qt::Key_Tab, Qt::NoModifier, "Picture1"},
                 {Qt::Key_Backtab, Qt::ShiftModifier, "lnkHelp"}};
    QWidget* at = picture;
    for (const auto& step : steps) {
        QTest::keyClick(at, step.key, step.modifiers);
        at = QApplication::focusWidget();
        // No widget may have the focus after a key; stopping here keeps the name check and the
        // next step off a null pointer.
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->objectName().toStdString(), step.next);
    }
}

TEST_F(KeyboardTest, EnterAndSpacePressTheFocusedButtonOnceAndSpaceTicksTheBoxOnce) {
    std::vector<Event>& clicks = record(*window_, {EventKind::Click}, {{"cmdClose", -1}, {"chkDontShow", -1}});
    QWidget* close = focusOn("cmdClose");
    // Three keys and three clicks: a key handled twice, or not at all, would change the count.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(close, key);
    EXPECT_EQ(clicks.size(), 3u);
    clicks.clear();
    QTest::keyClick(focusOn("chkDontShow"), Qt::Key_Space);
    EXPECT_EQ(clicks.size(), 1u);
    // A box toggled twice by one key would be back at 0, so the control's state and the widget's
    // are both checked along with the single click.
    EXPECT_EQ(window_->control("chkDontShow").checked(), 1);
    EXPECT_TRUE(static_cast<QAbstractButton*>(widget(*window_, QStringLiteral("chkDontShow")))->isChecked());
}

TEST_F(KeyboardTest, ThePicturesKeysReachItsControlAndItsPartsAreButtonsAScreenReaderPresses) {
    Control& picture = window_->control("Picture1");
    std::vector<Key> keys;
    window_->onKey("Picture1", [&](Key key) {
        keys.push_back(key);
        return true;
    });
    std::vector<int> pressed;
    window_->onPartPress("Picture1", [&](int part) { pressed.push_back(part); });
    QTest::keyClick(focusOn("Picture1"), Qt::Key_Right);
    QTest::keyClick(focusOn("Picture1"), Qt::Key_End);
    EXPECT_EQ(keys, (std::vector<Key>{Key::Right, Key::End}));

    // Part rectangles are in twips from the picture's corner: x 120, y 60, width 120, height 96
    // become pixel (10, 5) and size 10 by 8 at 12 twips to a pixel.
    picture.setParts({{"Print button", "Prints the photo.", {120, 60, 120, 96}}, {"Slot", "", {0, 0, 12, 12}}});
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget(*window_, QStringLiteral("Picture1")));
    ASSERT_EQ(face->childCount(), 2);
    QAccessibleInterface* part = face->child(0);
    EXPECT_EQ(part->role(), QAccessible::Button);
    EXPECT_EQ(part->text(QAccessible::Name), QStringLiteral("Print button"));
    EXPECT_EQ(part->text(QAccessible::Description), QStringLiteral("Prints the photo."));
    // Accessibility rectangles are in screen coordinates, so the part's corner is mapped from the
    // picture to the screen.
    const QPoint corner = widget(*window_, QStringLiteral("Picture1"))->mapToGlobal(QPoint(10, 5));
    EXPECT_EQ(part->rect(), QRect(corner, QSize(10, 8)));
    EXPECT_EQ(face->indexOfChild(face->child(1)), 1);
    // Pressing through the accessibility interface must reach the onPartPress handler with the
    // part's zero-based index, here 0.
    part->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed, (std::vector<int>{0}));
}

TEST_F(KeyboardTest, EscapeClosesTheWindowFromAnyControl) {
    // The key goes to the text box, a widget that handles keys itself, and must still reach the
    // window. Closing relies on escapeCloses from keyedDesign().
    QTest::keyClick(focusOn("txtMessage"), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(window_->isLoaded());
}

TEST_F(KeyboardTest, TheFocusedLinkAndPictureShowTheirFocus) {
    for (const char* name : {"lnkHelp", "Picture1"}) {
        QWidget* control = widget(*window_, QString::fromLatin1(name));
        // The focus is parked on another control first, so the two pictures of the control differ
        // only if it draws its focus.
        focusOn("cmdClose");
        const QImage without = control->grab().toImage();
        focusOn(name);
        ASSERT_TRUE(control->hasFocus()) << name;
        EXPECT_NE(control->grab().toImage(), without) << name;
    }
}

// Only the frame shows the focus: the text keeps its place, so it is not laid out again.
TEST_F(KeyboardTest, TheFocusedTextBoxShowsItInItsFrameAndItsTextStaysWhereItWas) {
    auto* box = static_cast<QPlainTextEdit*>(widget(*window_, QStringLiteral("txtMessage")));
    focusOn("cmdClose");
    // Taken without the focus and compared at the end: a frame that grew on focus would move or
    // shrink the viewport and so shift the text.
    const QRect text = box->viewport()->geometry();
    const QColor highlight = box->palette().color(QPalette::Highlight);
    EXPECT_NE(box->grab().toImage().pixelColor(0, 0), highlight);
    focusOn("txtMessage");
    ASSERT_TRUE(box->hasFocus());
    const QImage focused = box->grab().toImage();
    EXPECT_EQ(focused.pixelColor(0, 0), highlight);
    // Column 1 at half height is coloured too, so the left edge of the frame is at least two
    // pixels wide.
    EXPECT_EQ(focused.pixelColor(1, box->height() / 2), highlight);
    EXPECT_EQ(box->viewport()->geometry(), text);
}

TEST_F(KeyboardTest, ScreenReadersReadTheControlsNamesAndDescriptions) {
    QWidget* check = widget(*window_, QStringLiteral("chkDontShow"));
    QWidget* picture = widget(*window_, QStringLiteral("Picture1"));
    EXPECT_EQ(accessible(widget(*window_, QStringLiteral("cmdClose")), QAccessible::Name), QStringLiteral("Close"));
    // The box is announced by the text of lblTitle, which keyedDesign() names as its label.
    EXPECT_EQ(accessible(check, QAccessible::Name), QStringLiteral("Title"));
    EXPECT_EQ(accessible(picture, QAccessible::Name), QStringLiteral("Panel"));
    EXPECT_EQ(accessible(picture, QAccessible::Description), QStringLiteral("A panel"));

    // The texts are changed after the first reading, so a name or description stored once would
    // fail. The label's closing colon is left out of the name, and the new tooltip takes the place
    // of the description "A panel".
    window_->control("lblTitle").setText("Paper jam:");
    window_->control("Picture1").setToolTip("Print button");
    EXPECT_EQ(accessible(check, QAccessible::Name), QStringLiteral("Paper jam")) << "follows the label beside it";
    EXPECT_EQ(accessible(picture, QAccessible::Description), QStringLiteral("Print button"));
}

TEST_F(KeyboardTest, ALinkIsALinkThatAScreenReaderCanPressAndThePictureAPicture) {
    std::vector<Event>& clicks = record(*window_, {EventKind::Click}, {{"lnkHelp", -1}});
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(widget(*window_, QStringLiteral("lnkHelp")));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("Printer Help"));
    EXPECT_TRUE(link->state().focusable);
    QAccessibleActionInterface* actions = link->actionInterface();
    // Qt returns null here for an element that offers no actions, so this is checked before the
    // press.
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.size(), 1u);

    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(widget(*window_, QStringLiteral("Picture1")));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    QAccessibleInterface* title = QAccessible::queryAccessibleInterface(widget(*window_, QStringLiteral("lblTitle")));
    EXPECT_EQ(title->role(), QAccessible::StaticText) << "a plain label stays text";
}

}  // namespace
}  // namespace assistant::platform::qt::testing
