// Every change that the logic makes to a control shows on its widget.
#include "qt_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace assistant::platform::qt::testing {
namespace {

using MirrorTest = QtBackendTest;

// Each CR LF pair becomes one break between text blocks. The three pairs here give four blocks,
// the third of them empty, and toPlainText() joins them with plain line feeds.
TEST_F(MirrorTest, TextsReachTheirWidgetsWithCrLfAsLineBreaks) {
    Window& window = open();
    window.control("txtMessage").setText("Load paper.\r\nClose the cover.\r\n\r\nPress OK.");
    // widget() looks the name up and returns null when nothing has it. The static_cast checks
    // nothing itself: it relies on testDesign() giving this name the matching control kind.
    auto* text = static_cast<QPlainTextEdit*>(widget(window, QStringLiteral("txtMessage")));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Load paper.\nClose the cover.\n\nPress OK."));
    EXPECT_EQ(text->document()->blockCount(), 4);
    // These two come from the design, so they must still hold after the text was replaced.
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // Markup in a caption is text, never formatting.
    window.control("lblTitle").setText("<b>Paper</b> & ink");
    EXPECT_EQ(static_cast<QLabel*>(widget(window, QStringLiteral("lblTitle")))->text(),
              QStringLiteral("<b>Paper</b> & ink"));
    // QLabel's default format guesses whether a text is rich text, so text() alone would not prove
    // that the tags are drawn as they stand.
    EXPECT_EQ(static_cast<QLabel*>(widget(window, QStringLiteral("lblTitle")))->textFormat(), Qt::PlainText);

    window.control("cmdClose").setText("Schließen");
    EXPECT_EQ(static_cast<QAbstractButton*>(widget(window, QStringLiteral("cmdClose")))->text(),
              QStringLiteral("Schließen"));
}

TEST_F(MirrorTest, VisibilityToolTipAndItemsFollowTheControls) {
    Window& window = open();
    // An indexed control carries its index in the object name, in parentheses. Both frames start
    // hidden in testDesign().
    QWidget* frame = widget(window, QStringLiteral("Shape1(1)"));
    EXPECT_FALSE(frame->isVisible());
    // Twips become pixels at 12 to 1: 24, 36, 120, 240 gives 2, 3, 10, 20. The position is
    // relative to Picture1, the frame's container.
    window.control("Shape1", 1).move(24, 36, 120, 240);
    window.control("Shape1", 1).setVisible(true);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), QRect(2, 3, 10, 20));

    window.control("Picture1").setToolTip("Display");
    EXPECT_EQ(widget(window, QStringLiteral("Picture1"))->toolTip(), QStringLiteral("Display"));
    window.control("Picture1").setToolTip("");
    EXPECT_TRUE(widget(window, QStringLiteral("Picture1"))->toolTip().isEmpty());

    Control& list = window.control("lstErrors");
    // Equal texts must stay separate rows.
    list.addItem("Out of paper | E01");
    list.addItem("Out of paper | E01");
    auto* view = static_cast<QListWidget*>(widget(window, QStringLiteral("lstErrors")));
    // item(1) is null when the row is missing, so a wrong count has to stop the test here.
    ASSERT_EQ(view->count(), 2);
    EXPECT_EQ(view->item(1)->text(), QStringLiteral("Out of paper | E01"));
}

TEST_F(MirrorTest, TheDesignsLookIsBuiltIn) {
    Window& window = open();
    QWidget* top = topLevel(window);
    // testDesign() sets no background colour, so white is what a window gets by default.
    EXPECT_EQ(top->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_TRUE(top->autoFillBackground());

    auto* link = static_cast<QLabel*>(widget(window, QStringLiteral("lnkHelp")));
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(link->alignment().testFlag(Qt::AlignRight));
    EXPECT_FALSE(link->autoFillBackground());

    // The picture is drawn whole at one logical pixel per picture pixel (its
    // focus frame elsewhere).
    widget(window, QStringLiteral("cmdClose"))->setFocus();
    const QImage shot = widget(window, QStringLiteral("Picture1"))->grab().toImage();
    // On a scaled screen the grab has more pixels than the widget. At a ratio of 2 the last
    // picture pixel is (79, 59) instead of (39, 29); a clipped or shrunken picture would miss that
    // corner.
    const qreal ratio = shot.devicePixelRatio();
    EXPECT_EQ(shot.pixelColor(static_cast<int>(kPictureWidth * ratio) - 1, static_cast<int>(kPictureHeight * ratio) - 1),
              QColor(Qt::darkGreen));

    // A label without a tab stop takes no focus.
    EXPECT_EQ(link->focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace assistant::platform::qt::testing
