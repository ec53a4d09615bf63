// The idle check and the shutdown of the resident instance.
#pragma once

namespace assistant {

struct Resident;

// Returns, having changed at most lastActivity, or ends the process.
void endIfIdle(Resident& state);

}  // namespace assistant
