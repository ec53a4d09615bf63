// Where the program lies, its instance name and its version text.
#pragma once

#include "platform/system_services.h"

#include <string>

namespace assistant {

// The command mailbox's files, named after the program. Named once: the poll
// asks for them at every tick.
struct MailboxNames {
    std::string posted;     // the commands that later starts post
    std::string keptBatch;  // a batch while it runs
    std::string ranCount;   // a note for each command of the kept batch that has begun
};

// Taken once, at start: an update or an uninstall may replace or remove the
// file while the resident runs, and its files and name must stay the same.
struct ProgramLocation {
    std::string path;      // the executable's full path; empty when unknown
    std::string folder;    // ends in the platform's separator; empty when unknown
    std::string baseName;  // the file name without its extension; it names every file of the program
    MailboxNames mailbox;
};

ProgramLocation takeProgramLocation(platform::SystemServices& sys);

// The system's services and where the program lies: all that the log and the
// program's own files (the mailbox, the help file) need, so that they work in a
// start that has set up nothing else.
struct Program {
    platform::SystemServices& sys;
    const ProgramLocation location;
};

std::string getAppFolder(const ProgramLocation& location);
std::string getExeBaseName(const ProgramLocation& location);
std::string getInstanceName(const ProgramLocation& location);
std::string getCopyrightText(platform::SystemServices& sys);

}  // namespace assistant
