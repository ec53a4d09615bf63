#include "platform/qt/qt_units.h"

#include "platform/line_breaks.h"

#include <QGuiApplication>
#include <QScreen>

namespace assistant::platform::qt {

QRect pixelRect(float left, float top, float width, float height) {
    const PixelEdges edges = pixelEdges(left, top, width, height);
    return QRect(QPoint(edges.left, edges.top), QPoint(edges.right - 1, edges.bottom - 1));
}

QFont toQFont(const FontSpec& font) {
    QFont result;
    if (!font.face.empty()) result.setFamilies({toQString(font.face)});
    // Qt turns points into pixels at the screen's logical resolution; undo that
    // so that the font keeps its size relative to the window.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    result.setPointSizeF(static_cast<double>(font.size) * kDesignDpi / dpi);
    result.setBold(font.bold);
    result.setUnderline(font.underline);
    return result;
}

QString toPlainText(std::string_view utf8) {
    return toQString(withLineBreaks(utf8, "\n"));
}

}  // namespace assistant::platform::qt
