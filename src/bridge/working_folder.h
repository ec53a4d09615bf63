// The one per-user folder in which every launcher of the assistant starts it:
// the assistant's mailbox lies in its current folder, so starts made from
// different folders would never meet.
#pragma once

#include <filesystem>

namespace assistant::bridge {

// $XDG_RUNTIME_DIR/tarvikmon, or ${XDG_CACHE_HOME:-$HOME/.cache}/tarvikmon where
// the session has no runtime folder.
std::filesystem::path assistantWorkingFolder();

// Makes the folder (mode 0700) if needed and checks that it is a real folder of
// this user that no one else can write; throws std::runtime_error saying what is wrong.
std::filesystem::path prepareAssistantWorkingFolder();

}  // namespace assistant::bridge
