// The design's units (platform/design_units.h) on Win32, where a logical pixel
// is 1/96 inch of the window's monitor.
#pragma once

#include "platform/design.h"
#include "platform/design_units.h"

#include <windows.h>

namespace assistant::platform::win32 {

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
    // Each edge rounded on its own.
    RECT rect(float left, float top, float width, float height) const;

    // The font's pixel height is its points at 120 dots per inch, scaled.
    LOGFONTA logFont(const FontSpec& font) const;

    friend bool operator==(const Scale&, const Scale&) = default;

private:
    int dpi_;
};

inline COLORREF toColorRef(Rgb colour) { return RGB(colour.r, colour.g, colour.b); }

}  // namespace assistant::platform::win32
