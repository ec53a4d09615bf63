// The command mailbox: the one channel from later starts to the resident instance.
#pragma once

#include "platform/system_services.h"

#include <optional>
#include <string>
#include <string_view>

namespace assistant {

std::string getMailboxPath(platform::SystemServices& sys);
// Appends "|" and the command; gives up silently after 2 to 3 seconds of trying.
void setNewCommand(platform::SystemServices& sys, std::string_view command);
// Takes and removes everything posted so far; nothing when no batch.
std::optional<std::string> takeMailboxBatch(platform::SystemServices& sys);

}  // namespace assistant
