// The interpreter: takes a batch from the mailbox and acts on each command.
#pragma once

namespace assistant {

struct ResidentState;

void getNewCommand(ResidentState& state);

}  // namespace assistant
