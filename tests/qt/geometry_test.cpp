// Twips and design fonts become the same window on any screen: 12 twips per
// logical pixel, fonts drawn at their size for 120 dots per inch.
#include "qt_fixture.h"

#include "platform/qt/qt_units.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QFontMetricsF>
#include <QLabel>
#include <QScreen>

namespace assistant::platform::qt::testing {
namespace {

using GeometryTest = QtBackendTest;

TEST_F(GeometryTest, WindowAndControlsArePlacedAtTwelveTwipsPerPixel) {
    Window& window = open();
    EXPECT_EQ(topLevel(window)->size(), QSize(500, 400));

    const struct {
        const char* control;
        QRect pixels;
    } cases[] = {
        {"lblTitle", {10, 10, 400, 41}},  {"txtMessage", {20, 50, 250, 50}}, {"lnkHelp", {300, 50, 150, 21}},
        {"Picture1", {100, 100, 40, 30}}, {"chkDontShow", {300, 200, 21, 21}}, {"cmdClose", {350, 350, 121, 31}},
        {"lstErrors", {20, 200, 250, 125}},
        // Frames are placed in the picture's own coordinates.
        {"Shape1(0)", {10, 10, 20, 10}},
    };
    for (const auto& c : cases) {
        QWidget* control = widget(window, QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_EQ(control->geometry(), c.pixels) << c.control;
    }
    EXPECT_EQ(widget(window, QStringLiteral("Shape1(1)"))->parentWidget(), widget(window, QStringLiteral("Picture1")));
}

// Where the picture's drawing ships beside its bitmap, the picture is drawn from
// it at device pixels: a line half a logical pixel wide is one device pixel at 2.
TEST_F(GeometryTest, APictureWithItsDrawingIsSharpAtTheDevicePixelRatio) {
    QImage bitmap(kPictureWidth, kPictureHeight, QImage::Format_RGB888);
    bitmap.fill(Qt::darkGreen);
    ASSERT_TRUE(bitmap.save(assetPath(QStringLiteral("sharp.bmp")), "BMP"));
    QFile drawing(assetPath(QStringLiteral("sharp.svg")));
    ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
    drawing.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\" viewBox=\"0 0 40 30\">"
                  "<rect width=\"40\" height=\"30\" fill=\"#fff\"/><rect x=\"10\" width=\"0.5\" height=\"30\"/></svg>");
    drawing.close();
    WindowDesign design = testDesign();
    for (ControlDesign& control : design.controls)
        if (control.name == "Picture1") control.picture = "sharp.bmp";
    Window& window = open(design);
    QWidget* picture = widget(window, QStringLiteral("Picture1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(kPictureWidth, kPictureHeight)) << "the bitmap still gives the size";

    QImage device(picture->size() * 2, QImage::Format_RGB32);
    device.setDevicePixelRatio(2);
    device.fill(Qt::red);
    picture->render(&device);
    EXPECT_LT(qGray(device.pixel(20, 10)), 40) << "the line's device pixel";
    EXPECT_GT(qGray(device.pixel(21, 10)), 215) << "beside the line";
    // Away from the edges, where the focus frame may be drawn.
    EXPECT_EQ(device.pixel(10, 10), qRgb(255, 255, 255)) << "drawn from the drawing, not the bitmap";
    EXPECT_EQ(device.pixel(70, 50), qRgb(255, 255, 255)) << "drawn whole";

    // At one device pixel per pixel the bitmap is exact and is what is drawn.
    QImage exact(picture->size(), QImage::Format_RGB32);
    exact.fill(Qt::red);
    picture->render(&exact);
    EXPECT_EQ(exact.pixel(10, 10), QColor(Qt::darkGreen).rgb()) << "the bitmap at ratio 1";
}

TEST_F(GeometryTest, BoundsInFractionalTwipsRoundBothEdges) {
    Window& window = open();
    Control& title = window.control("lblTitle");
    const struct {
        float left, top, width, height;
        QRect pixels;
    } cases[] = {
        {0, 0, 5.9f, 6.1f, {0, 0, 0, 1}},
        {6, 18, 12, 12, {1, 2, 1, 1}},           // 0.5 px rounds up at both edges
        {1199.4f, 600, 1200.2f, 300, {100, 50, 100, 25}},
        {100.5f, 0, 3000.75f, 0, {8, 0, 250, 0}},
    };
    for (const auto& c : cases) {
        title.move(c.left, c.top, c.width, c.height);
        EXPECT_EQ(widget(window, QStringLiteral("lblTitle"))->geometry(), c.pixels)
            << c.left << "," << c.top << " " << c.width << "x" << c.height;
    }
}

TEST_F(GeometryTest, FontsKeepTheirSizeRelativeToTheWindowWithFractionsKept) {
    Window& window = open();
    const struct {
        float points;
        bool bold, underline;
    } cases[] = {{8.4f, false, false}, {9.6f, false, true}, {14.4f, true, false}, {8.0f, false, false}};
    QWidget* label = widget(window, QStringLiteral("lblTitle"));
    for (const auto& c : cases) {
        window.control("lblTitle").setFont({"DejaVu Sans", 0, c.points, c.bold, c.underline});
        const QFont font = label->font();
        const double dpi = label->logicalDpiY();
        EXPECT_NEAR(font.pointSizeF() * dpi / 72.0, c.points * 120.0 / 72.0, 1e-6) << c.points;
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.underline(), c.underline);
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
    }
    // The stored 8.4 is drawn larger than 8, not rounded to it.
    const QFontMetricsF small(toQFont({"DejaVu Sans", 0, 8.0f}));
    const QFontMetricsF fractional(toQFont({"DejaVu Sans", 0, 8.4f}));
    EXPECT_GT(fractional.horizontalAdvance(QStringLiteral("Printer Help")),
              small.horizontalAdvance(QStringLiteral("Printer Help")));
}

TEST_F(GeometryTest, AnEmptyFaceLetsQtChoose) {
    const QFont font = toQFont({"", 0, 9.6f});
    EXPECT_EQ(font.families(), QFont().families());
}

TEST_F(GeometryTest, MeasuredTextIsTheDrawnTextInTwips) {
    const FontSpec bold{"DejaVu Sans", 0, 14.4f, true};
    const QFontMetricsF metrics(toQFont(bold));
    for (const char* text : {"", "Out of paper", "Ünïcødé テスト"}) {
        const SizeTwips size = platform().measureText(bold, text);
        EXPECT_FLOAT_EQ(size.width, static_cast<float>(metrics.horizontalAdvance(QString::fromUtf8(text)) * 12));
        EXPECT_FLOAT_EQ(size.height, static_cast<float>(metrics.height() * 12));
    }
    // 14.4 pt at 120 dots per inch is a font of 24 logical pixels.
    EXPECT_NEAR(QFontInfo(toQFont(bold)).pixelSize(), 24, 1);
}

TEST_F(GeometryTest, AnAutoSizedLabelIsItsCaptionOnOneLine) {
    Window& window = open();
    Control& title = window.control("lblTitle");
    auto* label = static_cast<QLabel*>(widget(window, QStringLiteral("lblTitle")));
    title.setText("A title that is far too wide for the label it is put in");
    title.setAutoSize(true);

    const QFontMetricsF metrics(label->font());
    const double textWidth = metrics.horizontalAdvance(label->text());
    EXPECT_NEAR(label->width(), textWidth, 1.0);
    EXPECT_NEAR(label->height(), metrics.height(), 1.0);
    EXPECT_GT(label->width(), 400);
    EXPECT_FALSE(label->wordWrap());

    // Shrunk to fit, as caption fitting does, then back to the designed width.
    title.setFontSize(title.fontSize() * 400.0f / static_cast<float>(textWidth) * 0.9f);
    EXPECT_LT(label->width(), 400);
    EXPECT_NEAR(label->width(), QFontMetricsF(label->font()).horizontalAdvance(label->text()), 1.0);
    title.setAutoSize(false);
    title.setWidth(4800);
    EXPECT_EQ(label->width(), 400);
    EXPECT_TRUE(label->wordWrap());
}

}  // namespace
}  // namespace assistant::platform::qt::testing
