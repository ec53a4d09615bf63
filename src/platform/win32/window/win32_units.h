// The design's units on Win32: twips at 12 per logical pixel, a logical pixel
// being 1/96 inch of the window's monitor, and fonts sized as at 120 dots per
// inch, so that a window looks as designed at any scale, as on the other builds.
#pragma once

#include "platform/design.h"

#include <windows.h>

namespace assistant::platform::win32 {

inline constexpr float kTwipsPerPixel = 12.0f;
inline constexpr int kDesignDpi = 120;
inline constexpr int kLogicalDpi = 96;

// Device pixels per logical pixel of a monitor with this many dots per inch.
class Scale {
public:
    explicit Scale(int dpi = kLogicalDpi) : dpi_(dpi > 0 ? dpi : kLogicalDpi) {}
    int dpi() const { return dpi_; }
    double factor() const { return static_cast<double>(dpi_) / kLogicalDpi; }

    int pixels(float twips) const;
    float twips(double pixels) const;
    int logicalToDevice(int logicalPixels) const { return ::MulDiv(logicalPixels, dpi_, kLogicalDpi); }
    // Both edges are rounded, so that controls that share an edge in twips share it in pixels.
    RECT rect(float left, float top, float width, float height) const;

    // The font's pixel height is its points at 120 dots per inch, scaled.
    LOGFONTA logFont(const FontSpec& font) const;

    friend bool operator==(const Scale&, const Scale&) = default;

private:
    int dpi_;
};

inline COLORREF toColorRef(Rgb colour) { return RGB(colour.r, colour.g, colour.b); }

}  // namespace assistant::platform::win32
