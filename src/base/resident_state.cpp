#include "base/resident_state.h"

namespace assistant {

ResidentState::ResidentState(platform::SystemServices& services)
    : sys(services), location(takeProgramLocation(services)) {}

}  // namespace assistant
