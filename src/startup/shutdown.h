// The idle check and the shutdown of the resident instance.
#pragma once

namespace assistant {

struct Resident;

// Returns, having changed at most lastActivity (or, with commands waiting once
// the name was given up, taken it back), or ends the process.
void endIfIdle(Resident& state);

}  // namespace assistant
