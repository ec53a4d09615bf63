// The interpreter: takes a batch from the mailbox and acts on each command.
#pragma once

namespace assistant {

struct ResidentWindows;

void getNewCommand(ResidentWindows& state);
// The resident's first run: what a resident that ended in the middle of a batch
// left unrun, then the mailbox.
void getFirstCommands(ResidentWindows& state);

}  // namespace assistant
