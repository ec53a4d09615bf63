// The process-wide state of the resident instance, held for the life of the process.
#pragma once

#include "base/content_file.h"
#include "base/program_location.h"
#include "platform/system_services.h"
#include "platform/window_platform.h"

#include <string>

namespace assistant {

// The files of the command mailbox, named once after the program (services/mailbox):
// every poll asks for them.
struct MailboxNames {
    std::string mailbox;    // the commands posted
    std::string keptBatch;  // a batch while it runs
    std::string ranCount;   // one byte for each of its commands that has run
};

struct ResidentState {
    explicit ResidentState(platform::SystemServices& services);

    platform::SystemServices& sys;
    const ProgramLocation location;  // taken when the process starts
    const MailboxNames mailboxNames;
    platform::WindowPlatform* ui = nullptr;  // set once the process becomes the resident instance

    bool ending = false;
    bool runningBatch = false;  // a run of getNewCommand is working on its batch
    platform::LocalTime lastActivity;
    std::string productTitle;
    std::string appFolder;
    ContentTables content;  // read once at start
};

}  // namespace assistant
