// The design's units (platform/design_units.h) as Qt takes them, with colours
// and texts; Qt's device-pixel ratio scales the whole.
#pragma once

#include "platform/design.h"
#include "platform/design_units.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

namespace assistant::platform::qt {

// In logical pixels, each edge rounded on its own.
QRect pixelRect(float left, float top, float width, float height);

// The font as drawn at 120 dots per inch: its pixel size is points * 120 / 72
// logical pixels whatever the screen's logical resolution; fractional sizes kept.
QFont toQFont(const FontSpec& font);

inline QColor toQColor(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }
inline QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
// CR LF (and a lone CR) become the line breaks that Qt's text widgets show.
QString toPlainText(std::string_view utf8);

}  // namespace assistant::platform::qt
