// The design's units on Qt: twips at 12 per logical pixel, fonts sized as at
// 120 dots per inch, colours and texts, so that a window looks as designed on
// any screen and the device-pixel ratio scales the whole.
#pragma once

#include "platform/design.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

namespace assistant::platform::qt {

inline constexpr float kTwipsPerPixel = 12.0f;
inline constexpr double kDesignDpi = 120.0;

inline int twipsToPixels(float twips) { return qRound(twips / kTwipsPerPixel); }
inline float pixelsToTwips(double pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

// Both edges are rounded, so that controls that share an edge in twips share it
// in pixels.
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
