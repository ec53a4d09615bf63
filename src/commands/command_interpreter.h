// The interpreter: takes a batch from the mailbox and acts on each command.
#pragma once

namespace assistant {

struct ResidentWindows;

void getNewCommand(ResidentWindows& state);

}  // namespace assistant
