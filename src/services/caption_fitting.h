// Shrinks a label's font in one proportional step so that its caption fits.
#pragma once

#include "platform/window.h"

#include <cstdint>

namespace assistant {

// To the nearest whole number, ties to the even one; throws when the result is
// no 32-bit number.
std::int32_t roundHalfEven(double value);

void fitCaption(platform::Control& label, const std::int32_t& baseSize);

}  // namespace assistant
