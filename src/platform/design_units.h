// The design's units, which every window platform maps the same way: twips at
// 12 per logical pixel (the design's 120 dots per inch), fonts drawn at their
// points for 120 logical dots per inch, and the screen's device pixels per
// logical pixel scaling the whole.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace assistant::platform {

inline constexpr float kTwipsPerPixel = 12.0f;
inline constexpr double kDesignDpi = 120.0;

// Device pixels for twips, at `scale` device pixels per logical pixel.
inline int twipsToPixels(float twips, double scale = 1.0) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel * scale));
}
inline float pixelsToTwips(double pixels, double scale = 1.0) {
    return static_cast<float>(pixels / scale * kTwipsPerPixel);
}

// A font's character height in pixels: its points at 120 dots per inch.
inline double fontPixels(float points, double scale = 1.0) { return points * kDesignDpi / 72.0 * scale; }

// Each edge is rounded on its own, so that controls that share an edge in twips
// share it in pixels.
struct PixelEdges {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const PixelEdges&, const PixelEdges&) = default;
};
inline PixelEdges pixelEdges(float left, float top, float width, float height, double scale = 1.0) {
    return {twipsToPixels(left, scale), twipsToPixels(top, scale), twipsToPixels(left + width, scale),
            twipsToPixels(top + height, scale)};
}

// The four bands of an outline drawn inside area, each border pixels thick: top,
// bottom, left, right. A frame smaller than two borders is filled, not drawn
// inside out; an empty border gives empty bands.
inline std::array<PixelEdges, 4> outlineBands(const PixelEdges& area, int border) {
    const int b = std::max(0, std::min({border, (area.right - area.left + 1) / 2, (area.bottom - area.top + 1) / 2}));
    return {{{area.left, area.top, area.right, area.top + b},
             {area.left, area.bottom - b, area.right, area.bottom},
             {area.left, area.top, area.left + b, area.bottom},
             {area.right - b, area.top, area.right, area.bottom}}};
}

}  // namespace assistant::platform
