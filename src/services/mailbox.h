// The command mailbox: the one channel from later starts to the resident instance.
#pragma once

#include "platform/system_services.h"

#include <optional>
#include <string>
#include <string_view>

namespace assistant {

struct ResidentState;

std::string getMailboxPath(const ResidentState& state);
// Appends "|" and the command; gives up after 2 to 3 seconds of trying, and then
// gives why (the last attempt's failure), for the start that has no other way on.
std::optional<std::string> setNewCommand(ResidentState& state, std::string_view command);
// Takes and removes everything posted so far; nothing when no batch.
std::optional<std::string> takeMailboxBatch(ResidentState& state);

}  // namespace assistant
