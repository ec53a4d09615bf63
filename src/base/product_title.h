// The product's name as the windows' title bars show it.
#pragma once

namespace assistant {

inline constexpr const char* kProductTitle = "Kelvo Lumetta Q40 Series Assistant";

}  // namespace assistant
