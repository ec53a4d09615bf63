/*
 * Hands itself to ResidentWindows as the IdleEnd, so a window's unload reaches the shutdown check.
 */
#include "startup/resident.h"

#include "commands/frm_timer.h"
#include "startup/shutdown.h"

namespace assistant {

Resident::Resident(platform::SystemServices& services) : ResidentWindows(services, *this) {}

Resident::~Resident() = default;

void Resident::endIfIdle() { assistant::endIfIdle(*this); }

}  // namespace assistant
