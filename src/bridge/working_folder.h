// The one per-user folder in which every launcher of the assistant starts it:
// the assistant's mailbox lies in its current folder, so starts made from
// different folders would never meet.
#pragma once

#include "platform/posix/session_folder.h"

#include <filesystem>
#include <string>

namespace assistant::bridge {

// The session folder "tarvikmon" (src/platform/posix/session_folder.h), found by
// the rule that finds the instance marker's, so that launchers whose
// environments differ meet; made (0700) if needed. Throws std::runtime_error
// saying what is wrong when it cannot be had or is not this user's alone.
std::filesystem::path prepareAssistantWorkingFolder(
    const std::string& loginFolder = platform::posix::loginRuntimeFolder());

}  // namespace assistant::bridge
