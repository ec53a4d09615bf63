// The process-wide state of the resident instance, held for the life of the process.
#pragma once

#include "platform/system_services.h"
#include "platform/window_platform.h"
#include "startup/content_file.h"
#include "startup/program_location.h"

#include <array>
#include <memory>
#include <string>

namespace assistant {

class FrmTimer;
class FrmMain;
class FrmError;
class FrmTest;

inline constexpr const char* kProductTitle = "Kelvo Lumetta Q40 Series Assistant";

struct ResidentState : ContentTables {
    explicit ResidentState(platform::SystemServices& services);
    ~ResidentState();

    platform::SystemServices& sys;
    const ProgramLocation location;  // taken when the process starts
    platform::WindowPlatform* ui = nullptr;  // set once the process becomes the resident instance

    bool ending = false;
    bool runningBatch = false;  // a run of getNewCommand is working on its batch
    platform::LocalTime lastActivity;
    std::string productTitle;
    std::string appFolder;
    std::array<std::unique_ptr<FrmError>, 4> errorWindows;  // slots 1 to 3; 0 unused

    std::unique_ptr<FrmTimer> frmTimer;
    std::unique_ptr<FrmMain> frmMain;  // created on first use
    std::unique_ptr<FrmTest> frmTest;  // created on first use

    FrmMain& mainWindow();
    FrmError& errorWindow(int slot);
};

}  // namespace assistant
