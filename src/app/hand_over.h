// The program that every start runs first, linked statically and without a
// locale, so that a later start costs what starting a small static process
// costs: it hands a plain later start over itself and makes any other start the
// whole program beside it (src/platform/posix/whole_program.h), in the same process.
#pragma once

#include <string>

namespace assistant::app {

// scope: where the instance marker and the mailbox are, as the whole program sees them.
int runHandOver(int argc, char** argv, const std::string& scope);

}  // namespace assistant::app
