// Keys and screen readers on Qt: F1 and Escape reach the window's logic from
// any control, a link opens by Enter or Space, focus shows, and Qt's
// accessibility interface reads the names and descriptions the controls carry.
#include "qt_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>

namespace assistant::platform::qt::testing {
namespace {

class KeyboardTest : public QtBackendTest {
protected:
    static WindowDesign keyedDesign() {
        WindowDesign design = testDesign();
        design.helpControl = "lnkHelp";
        design.escapeCloses = true;
        for (ControlDesign& control : design.controls) {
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
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    }
    QWidget* focusOn(const char* name) {
        QWidget* target = widget(*window_, QString::fromLatin1(name));
        target->setFocus(Qt::TabFocusReason);
        return target;
    }
    static QString accessible(QWidget* widget, QAccessible::Text text) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(text) : QStringLiteral("<none>");
    }

    Window* window_ = nullptr;
};

TEST_F(KeyboardTest, F1RunsTheHelpLinkFromAnyControlAndALinkOpensByEnterOrSpace) {
    std::vector<Event>& clicks = record(*window_, {EventKind::Click}, {{"lnkHelp", -1}});
    for (const char* focused : {"txtMessage", "lstErrors", "cmdClose"}) {
        QTest::keyClick(focusOn(focused), Qt::Key_F1);
        EXPECT_EQ(clicks.size(), 1u) << focused;
        clicks.clear();
    }
    QWidget* link = focusOn("lnkHelp");
    ASSERT_TRUE(link->hasFocus()) << "a link takes the focus";
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(link, key);
    EXPECT_EQ(clicks.size(), 3u);
    QTest::keyClick(link, Qt::Key_A);
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(KeyboardTest, EscapeClosesTheWindowFromAnyControl) {
    QTest::keyClick(focusOn("txtMessage"), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(window_->isLoaded());
}

TEST_F(KeyboardTest, TheFocusedLinkAndPictureShowTheirFocus) {
    for (const char* name : {"lnkHelp", "Picture1"}) {
        QWidget* control = widget(*window_, QString::fromLatin1(name));
        focusOn("cmdClose");
        const QImage without = control->grab().toImage();
        focusOn(name);
        ASSERT_TRUE(control->hasFocus()) << name;
        EXPECT_NE(control->grab().toImage(), without) << name;
    }
}

TEST_F(KeyboardTest, ScreenReadersReadTheControlsNamesAndDescriptions) {
    QWidget* check = widget(*window_, QStringLiteral("chkDontShow"));
    QWidget* picture = widget(*window_, QStringLiteral("Picture1"));
    EXPECT_EQ(accessible(widget(*window_, QStringLiteral("cmdClose")), QAccessible::Name), QStringLiteral("Close"));
    EXPECT_EQ(accessible(check, QAccessible::Name), QStringLiteral("Title"));
    EXPECT_EQ(accessible(picture, QAccessible::Name), QStringLiteral("Panel"));
    EXPECT_EQ(accessible(picture, QAccessible::Description), QStringLiteral("A panel"));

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
