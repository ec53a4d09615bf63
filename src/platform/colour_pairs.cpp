#include "platform/colour_pairs.h"

#include <algorithm>

namespace assistant::platform {
namespace {

// x to the power 2.4 for x in (0, 1]: x squared times the fifth root of x
// squared, by Newton's method. The C library's pow would map some 200 KiB of
// its code and tables into the desktop resident for these few colours.
double toThePower2Point4(double x) {
    const double squared = x * x;
    double root = 1;  // from above, the iteration falls monotonically to the root
    for (int step = 0; step < 100; ++step) {
        const double fourth = root * root * root * root;
        const double next = root - (fourth * root - squared) / (5 * fourth);
        if (next >= root) break;
        root = next;
    }
    return squared * root;
}

double channel(std::uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : toThePower2Point4((c + 0.055) / 1.055);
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
