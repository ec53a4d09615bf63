/*
 * Builds the Program base, taking the location from the same services.
 */
#include "base/resident_state.h"

namespace assistant {

ResidentState::ResidentState(platform::SystemServices& services)
    : Program{services, takeProgramLocation(services)} {}

}  // namespace assistant
