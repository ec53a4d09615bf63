// The process-wide state of the resident instance, held for the life of the process.
#pragma once

#include "base/content_file.h"
#include "base/program_location.h"
#include "platform/system_services.h"
#include "platform/window_platform.h"

#include <string>

namespace assistant {

// The services and the program's location (taken when the process starts) come
// from Program, so that whatever needs only those takes a ResidentState as one.
struct ResidentState : Program {
    explicit ResidentState(platform::SystemServices& services);

    platform::WindowPlatform* ui = nullptr;  // set once the process becomes the resident instance

    bool ending = false;
    bool runningBatch = false;  // a run of getNewCommand is working on its batch
    platform::LocalTime lastActivity;
    std::string productTitle;
    std::string appFolder;
    ContentTables content;  // read once at start
};

}  // namespace assistant
