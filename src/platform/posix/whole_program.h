// The hand-over program finishes only a later start that needs no locale; any
// other start becomes the whole program, which lies beside it, in the same
// process and with the same arguments. The whole program takes the hand-over
// program's path as its own, so that the names it forms from it (its folder,
// instance, mailbox and log) are the ones that the start was made under.
#pragma once

#include <string>

namespace assistant::platform::posix {

inline constexpr const char* kWholeProgramName = "tarvikmon-resident";

// Replaces the process with folder + kWholeProgramName; throws PlatformError
// when that cannot be done. posted: the start's command is in the mailbox already.
void execWholeProgram(const std::string& folder, const std::string& startedAs, char** argv, bool posted);

struct HandedOn {
    std::string startedAs;  // empty when the process was not handed on
    bool posted = false;
};

// What execWholeProgram handed on, taken out of the environment so that no
// program started later inherits it.
HandedOn takeHandedOn();

}  // namespace assistant::platform::posix
