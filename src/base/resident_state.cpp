#include "base/resident_state.h"

namespace assistant {

namespace {

MailboxNames mailboxNamesOf(const std::string& baseName) {
    return {baseName + ".tmp", baseName + "-batch.tmp", baseName + "-ran.tmp"};
}

}  // namespace

ResidentState::ResidentState(platform::SystemServices& services)
    : sys(services), location(takeProgramLocation(services)), mailboxNames(mailboxNamesOf(location.baseName)) {}

}  // namespace assistant
