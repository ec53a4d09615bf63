#include "platform/colour_pairs.h"

#include <algorithm>
#include <cmath>

namespace assistant::platform {
namespace {

double channel(std::uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb colour) {
    return 0.2126 * channel(colour.r) + 0.7152 * channel(colour.g) + 0.0722 * channel(colour.b);
}

// A pair of which the design gave one colour or both: the other reads on it.
ColourPair completed(std::optional<Rgb> text, std::optional<Rgb> back) {
    if (!text && !back) return {};
    if (!back) return {text, readableOn(*text)};
    return {text.value_or(readableOn(*back)), back};
}

}  // namespace

double contrastRatio(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb readableOn(Rgb background) {
    return contrastRatio(kBlack, background) >= contrastRatio(kWhite, background) ? kBlack : kWhite;
}

ColourPair windowColours(const WindowDesign& window) { return completed(std::nullopt, window.backColour); }

ColourPair controlColours(const WindowDesign& window, const ControlDesign& control) {
    switch (control.kind) {
        case ControlKind::Label:
            // Transparent: the label's text stands on the window's background.
            if (!control.backColour) return completed(control.foreColour, window.backColour);
            return completed(control.foreColour, control.backColour);
        case ControlKind::Shape:
        case ControlKind::PictureBox: return {};
        default: return completed(control.foreColour, control.backColour);
    }
}

}  // namespace assistant::platform
