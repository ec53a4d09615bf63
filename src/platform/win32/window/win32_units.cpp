/*
 * Converts between the design's twips and the device pixels of one monitor, and turns a design
 * font into the LOGFONTA that GDI takes. The conversions hand the scale's own factor to the shared
 * unit functions.
 */
#include "platform/win32/window/win32_units.h"

#include "platform/win32/ansi_text.h"

#include <cmath>
#include <cstring>

namespace assistant::platform::win32 {

int Scale::pixels(float twips) const { return twipsToPixels(twips, factor()); }

float Scale::twips(double pixels) const { return pixelsToTwips(pixels, factor()); }

RECT Scale::rect(float left, float top, float width, float height) const {
    const PixelEdges edges = pixelEdges(left, top, width, height, factor());
    return RECT{edges.left, edges.top, edges.right, edges.bottom};
}

LOGFONTA Scale::logFont(const FontSpec& font) const {
    LOGFONTA log{};
    // A negative height asks for the character height, as a point size does.
    log.lfHeight = -static_cast<LONG>(std::lround(fontPixels(font.size, factor())));
    log.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    log.lfUnderline = font.underline ? TRUE : FALSE;
    log.lfCharSet = static_cast<BYTE>(font.charset);
    log.lfOutPrecision = OUT_DEFAULT_PRECIS;
    log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    log.lfQuality = DEFAULT_QUALITY;
    log.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::string face = utf8ToAnsi(font.face);
    // The copy stops one short of the array and the zeroed struct supplies the terminator, so a
    // longer face name is cut but still ends in a null.
    std::strncpy(log.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return log;
}

}  // namespace assistant::platform::win32
