/*
 * Remembers the label's width, measures it again under auto-size, scales the font by the ratio if
 * the caption is too wide, then restores a fixed width. The order matters: the target must be read
 * before auto-size is switched on.
 */
#include "services/caption_fitting.h"

#include "base/attempt.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace assistant {

std::int32_t roundHalfEven(double value) {
    double rounded = std::round(value);
    // std::round takes ties away from zero: 2.5 would give 3, but 2 * round(1.25) gives 2.
    if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2.0 * std::round(value / 2.0);
    // Negated so that NaN, which fails every comparison, throws too.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        throw std::overflow_error("not a 32-bit number");
    return static_cast<std::int32_t>(rounded);
}

void fitCaption(platform::Control& label, const std::int32_t& baseSize) {
    attempt([&] { label.setFontSize(static_cast<float>(baseSize)); });
    std::int32_t target = 0;
    attempt([&] { target = roundHalfEven(label.width()); });
    attempt([&] { label.setAutoSize(true); });
    // One proportional step with a tenth to spare; no loop and no minimum size.
    attempt([&] {
        const double width = label.width();
        if (width > target) {
            // With target 100, width 200 and size 10: 10 * 0.5 * 0.9 = 4.5.
            const double size = static_cast<double>(label.fontSize()) * (target / width) * 0.9;
            label.setFontSize(static_cast<float>(size));
        }
    });
    attempt([&] { label.setAutoSize(false); });
    attempt([&] { label.setWidth(static_cast<float>(target)); });
}

}  // namespace assistant
