// The program's entry: hand the command to a resident instance, or become one.
#pragma once

#include "base/program_location.h"
#include "platform/system_services.h"
#include "platform/window_platform.h"

#include <functional>

namespace assistant {

struct Resident;

// Gives the window platform; called only in the process that becomes the
// resident instance, so that a later start loads no window library.
using WindowPlatformLoader = std::function<platform::WindowPlatform&()>;

// Returns once the resident instance has handled its first command; the caller
// then runs the window platform's event loop. A later start ends inside.
void startAssistant(Resident& state, const WindowPlatformLoader& loadWindows);

// The start of the hand-over program, which has no locale: a later start whose
// command is ASCII (read the same in every character set) and that logs nothing
// hands over here; any other start, and one that finds the resident gone once
// it has posted, calls startWholeProgram (posted: whether it did), which makes
// the process the whole program with the same arguments and returns only when
// it could not (the start then fails, unless its command was handed over).
void startHandOver(const Program& program, const std::function<void(bool posted)>& startWholeProgram);

std::string trimmedCommandLine(platform::SystemServices& sys);

}  // namespace assistant
