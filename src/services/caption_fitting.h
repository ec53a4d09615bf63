// Shrinks a label's font in one proportional step so that its caption fits.
#pragma once

#include "platform/window.h"

#include <cstdint>

namespace assistant {

void fitCaption(platform::Control& label, const std::int32_t& baseSize);

}  // namespace assistant
